#include "cardctl/CardMotion.h"
#include "cardctl/MotionSwitch.h"
#include "cardctl/TCards.h"
#include "view/FirstPaint.h"
#include "view/ProgramIcon.h"
#include "view/TableColour.h"
#include "view/TableMotion.h"
#include "view/TableText.h"
#include "view/TableView.h"

#include <QAction>
#include <QActionGroup>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>

namespace {

void setCaption(QLabel* label, const QString& caption) {
    if (label->text() != caption) label->setText(caption);
}

void setCaption(QLabel* label, const std::string& text) {
    setCaption(label, QString::fromStdString(text));
}

void setShown(QWidget* widget, bool shown) {
    if (widget->isHidden() == shown) widget->setVisible(shown);
}

void setTextColour(QLabel* label, const QColor& colour) {
    if (label->palette().color(QPalette::WindowText) == colour) return;
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

} // namespace

void TableView::renderCard(TCards* card, const CardSlot& slot) {
    card->setSuit(slot.Suit);
    card->setValue(slot.Value);
    card->setState(slot.State);
    // A card on its way is already going where the table says, showing the
    // back it was seen with: a pile card in the air may be turning up a card
    // whose back the pile's own always face-up slot does not know.
    const bool moving = motion_->isMoving(card);
    if (!moving) card->setCardBackStyle(slot.CardBackStyle);
    if (card->cardSize() != cardSize()) card->setCardSize(cardSize());
    const QPoint place = toWindow(slot);
    if (card->pos() != place && !moving) card->move(place);
    setShown(card, slot.OnTable && slot.Visible);
}

void TableView::renderCards(const Table& t) {
    for (int id = 1; id <= kCardCount; ++id)
        renderCard(Cards[id], t.Cards[id]);
    for (int i = 1; i <= 3; ++i)
        renderCard(PileCards[i], t.PileCards[i]);
}

void TableView::renderTableColor(const Table& t) {
    if (shownTableColor_ == t.TableColor) return;
    shownTableColor_ = t.TableColor;
    const QColor ground = tableColor(t.TableColor);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, ground);
    setPalette(palette);
    // The green table keeps the black it was designed with, though white
    // would stand out a little more there (5.1:1 against 4.1:1).
    const QColor text = t.TableColor == kGreen ? QColor(Qt::black) : readableOn(ground);
    for (QLabel* label :
         {namlab, Label5, sc1lab, sc2lab, Label6, Labplg, Labcomg, poslab1, poslab2})
        setTextColour(label, text);
    setTextColour(iorka, readableOn(ground));
    update();
}

QAction* TableView::limitAction(int limit) const {
    for (QAction* action : limitGroup->actions())
        if (action->data().toInt() == limit) return action;
    return nullptr;
}

void TableView::showLines(const Table& t, const std::optional<QString>& refused) {
    setCaption(Label2, refused ? *refused : QString::fromStdString(t.ui.Label2));
    setCaption(Labelst, t.ui.Labelst);
    setCaption(Label3, t.ui.Label3);
    setShown(Label3, t.ui.Label3Visible);
}

void TableView::showCards(const Table& t) {
    shown_ = &t;
    renderTableColor(t);
    tableMotion_->beforeRender();
    renderCards(t);
    tableMotion_->afterRender(t);
}

void TableView::resumeMarks(const Table& t, const CardMarks& marks) {
    tableMotion_->resumeMarks(t, marks);
}

void TableView::showCaptions(const Table& t) {
    const TableCaptions& ui = t.ui;
    for (TCards* stack : {Cards1, Cards2}) {
        stack->setCardBackStyle(ui.DeckStackBackStyle);
        setShown(stack, ui.DeckStackVisible);
    }
    for (auto [label, text] : {std::pair{poslab1, &ui.poslab1}, std::pair{poslab2, &ui.poslab2}}) {
        if (label->text() == QString::fromStdString(*text)) continue;
        setCaption(label, *text);
        sizeToText(*label);
    }
    setCaption(sc1lab, ui.sc1lab);
    setCaption(sc2lab, ui.sc2lab);
    setCaption(Labplg, ui.Labplg);
    setCaption(Labcomg, ui.Labcomg);
    setCaption(namlab, ui.namlab);
    const QString button1 = QString::fromStdString(ui.Button1);
    if (Button1->text() != button1) Button1->setText(button1);
    setShown(passb, ui.passbVisible);
    setShown(Image1, ui.LogoVisible);
    setShown(iorka, ui.LogoVisible);

    if (QAction* limit = limitAction(t.GameLimit); limit && !limit->isChecked())
        limit->setChecked(true);

    if (ui.Timer1Enabled && !Timer1->isActive()) Timer1->start();
    if (!ui.Timer1Enabled && Timer1->isActive()) Timer1->stop();
}

// ---- events ----------------------------------------------------------------

void TableView::FormResize() {
    // The table grows or shrinks to the largest size the window holds, in
    // its own proportions, and stands in the middle, score box and buttons
    // with it, as a card table would.
    const TableFit fit = fitTable(size());
    if (fit.origin == tableOrigin_ && fit.scale == tableScale_) return;
    tableOrigin_ = fit.origin;
    tableScale_ = fit.scale;
    designs_.apply(*this);
    if (shown_) renderCards(*shown_);
    emit refitted();
}

void TableView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The window goes up first. The icon costs a look into the desktop's
    // icon theme and a rendering of its drawing, and the desktop's wish for
    // movements a process: both wait for the table's first picture. The row
    // labels are on that picture, measured once the fonts may be loaded.
    if (!iconGiven_) {
        iconGiven_ = true;
        QTimer::singleShot(0, this, [this] {
            for (QLabel* label : {poslab1, poslab2})
                sizeToText(*label);
        });
        firstPaint_->then([this] { setWindowIcon(programIcon()); });
    }
    if (!event->spontaneous() && !askedDesktop_ && !motionSwitch_->forcedByEnvironment()) {
        askedDesktop_ = true;
        firstPaint_->then([this] { motionSwitch_->askDesktop(); });
    }
}

void TableView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Places change with the size: no card is left travelling to an old one.
    motion_->finishAll();
    FormResize();
    if (isVisible()) settled_.start();
}

void TableView::mousePressEvent(QMouseEvent* event) {
    // The form, the logo picture and the logo text open the options menu;
    // the other labels let presses fall through to here but do not.
    if (event->button() == Qt::RightButton) {
        QWidget* under = childAt(event->position().toPoint());
        if (under == nullptr || under == Image1 || under == iorka)
            PopMenu1->popup(event->globalPosition().toPoint());
    }
    QWidget::mousePressEvent(event);
}

void TableView::mouseDoubleClickEvent(QMouseEvent* event) {
    // Not a second press: a right double-click opens the menu once.
    event->accept();
}
