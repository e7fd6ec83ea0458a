/*
 * Builds the table's widgets once, in the constructor: labels, cards, buttons and menu, placed in
 * the table's own coordinates at scale 1. Creation order matters twice, as later siblings are
 * drawn over earlier ones and keepDesigns() can record only what already exists. From then on
 * TableScale works out the fixed controls' places from those records, while the 52 cards and the
 * pile's three get theirs from the table's slots in renderCards(). The widgets start empty or
 * hidden where their content depends on a game, and the show functions fill them in.
 */
#include "cardctl/CardMotion.h"
#include "cardctl/MotionSwitch.h"
#include "cardctl/TCards.h"
#include "common/WindowFonts.h"
#include "table/Layout.h"
#include "view/FirstPaint.h"
#include "view/Logo.h"
#include "view/SizesLeft.h"
#include "view/TableMotion.h"
#include "view/TableView.h"

#include <QActionGroup>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <array>
#include <optional>

namespace {

const QColor clGray(128, 128, 128);
const QColor clRed(255, 0, 0);
const QColor clAqua(0, 255, 255);
const QColor clBlue(0, 0, 255);
const QColor clAppWorkSpace(171, 171, 171);

constexpr int kButtonOffset = 283; // from the middle of the window to the button column

// Without a background the label does not fill itself and the table's colour shows through. The
// geometry given here is the design place that keepDesigns() records later.
QLabel* makeLabel(QWidget* parent, const QRect& place, const QString& text, const QFont& font,
                  std::optional<QColor> background = std::nullopt) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(place);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    // A caption holding angle brackets is shown as written instead of being read as rich text.
    label->setTextFormat(Qt::PlainText);
    if (background) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::Window, *background);
        label->setPalette(palette);
        label->setAutoFillBackground(true);
    }
    return label;
}

} // namespace

TableView::TableView(CardLibrary& library, QWidget* parent) : QWidget(parent), library_(library) {
    firstPaint_ = new FirstPaint(*this);
    motionSwitch_ = new MotionSwitch(this);
    motion_ = new CardMotion(this);
    // The connection below passes on later changes only, so the present state is handed over
    // first.
    motion_->setEnabled(motionSwitch_->enabled());
    connect(motionSwitch_, &MotionSwitch::enabledChanged, motion_, &CardMotion::setEnabled);

    setWindowTitle(QStringLiteral("Λιόρκα"));
    setFont(msSansSerif(11));
    QPalette palette = this->palette();
    // Labels made below start from this palette, so their text is black unless they set another
    // colour.
    palette.setColor(QPalette::WindowText, Qt::black);
    setPalette(palette);
    setAutoFillBackground(true);
    resize(kStartWidth, kStartHeight);
    // The table shrinks with the window down to where its texts still fit.
    setMinimumSize(smallestWindow());

    createLabels();
    createCardWidgets();
    tableMotion_ = new TableMotion(*this, *this, *motion_, this);
    createButtons();
    createMenu();
    // Last of the building steps: it reads the geometry and font of every fixed control, so each
    // must have been created and moved to its final design place by now.
    keepDesigns();

    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);

    // After the card pictures of the sizes left have gone.
    settled_.setSingleShot(true);
    // resizeEvent() restarts this timer at each new size of a visible window, so dragging the
    // window's edge leads to one release, 2.5 seconds after the last change.
    settled_.setInterval(2500);
    connect(&settled_, &QTimer::timeout, this, &releaseSizesLeft);
}

void TableView::createLabels() {
    Label2 = makeLabel(this, {117, 56, 497, 25}, QString(), arialGreek(19), clGray);
    Labelst = makeLabel(this, {118, 512, 497, 22}, QString(), arialGreek(19), clAppWorkSpace);
    Label3 = makeLabel(this, {280, 96, 169, 25}, QStringLiteral("Πάσο"), arialGreek(19), clRed);
    Label3->hide();
    Label4 =
        makeLabel(this, {656, 8, 137, 33}, QStringLiteral("Score"), arialGreek(27, true), clAqua);
    // Starts from the label's own palette, so that the aqua background set by makeLabel() stays.
    QPalette blue = Label4->palette();
    blue.setColor(QPalette::WindowText, clBlue);
    Label4->setPalette(blue);
    namlab = makeLabel(this, {645, 41, 77, 25}, QString(), msSansSerif(11, true));
    Label5 =
        makeLabel(this, {719, 42, 77, 23}, QString::fromUtf8(kComputerName), msSansSerif(11, true));
    sc1lab = makeLabel(this, {657, 67, 61, 25}, QString(), msSansSerif(19, true));
    sc2lab = makeLabel(this, {732, 69, 61, 25}, QString(), msSansSerif(19, true));
    Label6 =
        makeLabel(this, {692, 102, 68, 16}, QStringLiteral("Παιχνίδια"), msSansSerif(11, true));
    Labplg = makeLabel(this, {671, 124, 41, 25}, QString(), msSansSerif(19, true));
    Labcomg = makeLabel(this, {739, 127, 41, 25}, QString(), msSansSerif(19, true));

    Image1 = new LogoPicture(this);
    Image1->move(132, 209);
    // Room for the text rather than its measured size: measuring would load
    // the fonts before the window is on screen.
    iorka =
        makeLabel(this, {272, 275, 400, 110}, QStringLiteral("ιόρκα 1.2"), arialGreek(88, true));
    // The box is larger than its text; aligned to the corner, the text keeps its place whatever
    // room is left over.
    iorka->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPalette white = iorka->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    iorka->setPalette(white);

    // Empty until the first deal; render() sizes them to their text.
    poslab1 = makeLabel(this, {95, kComputerRowTop, 0, 0}, QString(), msSansSerif(11, true));
    poslab2 = makeLabel(this, {95, kPlayerRowTop, 0, 0}, QString(), msSansSerif(11, true));
}

void TableView::createCardWidgets() {
    // Widgets created later are drawn over earlier ones: the deck stack lies
    // under everything, the pile display in the order 1, 2, 3, and among the
    // 52 cards a lower id over a higher one, so that overlapping rows read
    // like fanned cards.
    for (TCards** stack : {&Cards1, &Cards2}) {
        *stack = new TCards(library_, this);
        (*stack)->setState(ctBack);
        (*stack)->hide();
    }
    Cards1->move(kDeckLeft, 220);
    Cards2->move(kDeckLeft, 235);
    // Counted from 1, like Table's pile slots and PileShown, so that the same index serves both
    // sides.
    for (int i = 1; i <= 3; ++i) {
        PileCards[i] = new TCards(library_, this);
        PileCards[i]->hide();
    }
    for (int id = kCardCount; id >= 1; --id) {
        auto* card = new TCards(library_, this);
        // CardDrag reads the id back from here, to tell the deck card from the others and to name
        // the card that was dropped.
        card->Tag = id;
        card->hide();
        // The id is captured by value, as the loop variable is gone by the time a click comes.
        connect(card, &TCards::clicked, this, [this, id] { emit cardClicked(id); });
        Cards[id] = card;
    }
}

void TableView::createButtons() {
    struct Design {
        QPushButton** button;
        QRect place;
        const char* text;
    };
    // Each entry holds the address of the member to fill. The order of the entries is also the
    // order in which Tab visits the buttons, with passb last.
    const std::array<Design, 6> designs{{
        {&Button1, {672, 177, 105, 33}, "Αρχή"},
        {&optb, {672, 223, 105, 33}, "Επιλογές"},
        {&Buthelp, {672, 269, 105, 33}, "Βοήθεια"},
        {&Butab, {671, 316, 105, 33}, "About"},
        {&exitb, {672, 361, 105, 33}, "Έξοδος"},
        {&passb, {288, 468, 137, 30}, "Πάσο"},
    }};
    QPushButton* previous = nullptr;
    for (const Design& d : designs) {
        auto* button = new QPushButton(QString::fromUtf8(d.text), this);
        button->setGeometry(d.place);
        button->setFont(msSansSerif(19, true));
        // Enter presses the focused button, as on the system this game
        // comes from.
        button->setAutoDefault(true);
        if (previous) setTabOrder(previous, button);
        previous = button;
        *d.button = button;
    }
    // Replaces the font given in the loop, adding only the underline.
    QFont passFont = msSansSerif(19, true);
    passFont.setUnderline(true);
    passb->setFont(passFont);
    QPalette red = passb->palette();
    red.setColor(QPalette::ButtonText, clRed);
    passb->setPalette(red);
    passb->hide();

    // A right click on the button is reported as a signal, with the point in the button's
    // coordinates. PopMenu1 is created only later, in createMenu(), which is fine because the
    // lambda looks it up when the click comes.
    optb->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(optb, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopMenu1->popup(optb->mapToGlobal(at)); });
    // The column's x is counted from the middle and replaces the one in the list above; y stays.
    // passb is left out, as it stands under the pile and not in the column. This has to happen
    // before keepDesigns().
    for (QPushButton* button : {Button1, optb, Buthelp, Butab, exitb})
        button->move(kStartWidth / 2 + kButtonOffset, button->y());
}

void TableView::createMenu() {
    PopMenu1 = new QMenu(this);
    trapm1 = PopMenu1->addAction(QStringLiteral("Επιλογή τράπουλας"));
    N1 = PopMenu1->addMenu(QStringLiteral("Όριο παιχνιδιού"));
    limitGroup = new QActionGroup(this);
    // Checking one limit unchecks the others, so showCaptions() needs to check only the action
    // that matches the game.
    limitGroup->setExclusive(true);
    // The number stored as the action's data is what limitAction() searches by; the visible text
    // is not consulted.
    for (auto [action, limit] : {std::pair{&N501, 50}, std::pair{&N1001, 100},
                                 std::pair{&N1501, 150}, std::pair{&N2001, 200}}) {
        *action = N1->addAction(QString::number(limit));
        (*action)->setData(limit);
        (*action)->setCheckable(true);
        limitGroup->addAction(*action);
    }
    // One limit is marked even before a table has been shown.
    N1001->setChecked(true);
    statm2 = PopMenu1->addAction(QStringLiteral("Στατιστικά"));
    colorm = PopMenu1->addAction(QStringLiteral("Χρώμα"));
    // Called at this point because addAction() appends: the item lands between the colour and the
    // new player.
    createMotionItem();
    npek = PopMenu1->addAction(QStringLiteral("Νέος παίκτης"));
}

// The two deck cards are kept here because they have a fixed place; the other cards are absent, as
// renderCards() places them from their slots.
void TableView::keepDesigns() {
    for (QWidget* fixed :
         std::initializer_list<QWidget*>{Label2, Labelst, Label3, Label4,  namlab, Label5, sc1lab,
                                         sc2lab, Label6,  Labplg, Labcomg, Image1, iorka,  Cards1,
                                         Cards2, Button1, optb,   Buthelp, Butab,  exitb,  passb})
        designs_.keep(fixed);
    // These two are still 0 by 0, so only the corner is worth keeping; sizeToText() finds the
    // size.
    designs_.keepCorner(poslab1);
    designs_.keepCorner(poslab2);
}

void TableView::createMotionItem() {
    // The person's own choice, kept outside pl.dat; the desktop may still
    // ask for no movements, as it does of every program.
    motionItem_ = PopMenu1->addAction(QStringLiteral("Κίνηση καρτών"));
    motionItem_->setCheckable(true);
    // Set before connecting, so that showing the stored choice does not call setChosen() as if the
    // person had just made it.
    motionItem_->setChecked(motionSwitch_->chosen());
    connect(motionItem_, &QAction::toggled, motionSwitch_, &MotionSwitch::setChosen);
}

void TableView::centreOnScreen() {
    const QRect area = screen()->availableGeometry();
    // Resized first, since the next line needs the new size: a window 800 wide on an area from 0
    // to 1919 goes to 959 - 399 = 560.
    resize(startSize(area.size()));
    move(area.center() - rect().center());
}

void TableView::popUpOptions() {
    PopMenu1->popup(optb->mapToGlobal(QPoint(0, optb->height())));
}
