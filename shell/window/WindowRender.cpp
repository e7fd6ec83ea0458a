#include "cardctl/CardMotion.h"
#include "cardctl/TCards.h"
#include "keys/KeyboardPlay.h"
#include "speech/Announcer.h"
#include "storage/KeptGame.h"
#include "window/MainWindow.h"
#include "window/OpponentChoice.h"
#include "window/TableColour.h"
#include "window/TableMotion.h"
#include "window/TableText.h"

#include <QAction>
#include <QActionGroup>
#include <QLabel>
#include <QPushButton>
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

void TForm1::renderCard(TCards* card, const CardSlot& slot) {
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

void TForm1::renderCards() {
    for (int id = 1; id <= kCardCount; ++id)
        renderCard(Cards[id], t_.Cards[id]);
    for (int i = 1; i <= 3; ++i)
        renderCard(PileCards[i], t_.PileCards[i]);
}

void TForm1::renderTableColor() {
    if (shownTableColor_ == t_.TableColor) return;
    shownTableColor_ = t_.TableColor;
    const QColor ground = tableColor(t_.TableColor);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, ground);
    setPalette(palette);
    // The green table keeps the black it was designed with, though white
    // would stand out a little more there (5.1:1 against 4.1:1).
    const QColor text = t_.TableColor == kGreen ? QColor(Qt::black) : readableOn(ground);
    for (QLabel* label :
         {namlab, Label5, sc1lab, sc2lab, Label6, Labplg, Labcomg, poslab1, poslab2})
        setTextColour(label, text);
    setTextColour(iorka, readableOn(ground));
    update();
}

QAction* TForm1::limitAction(int limit) const {
    for (QAction* action : limitGroup->actions())
        if (action->data().toInt() == limit) return action;
    return nullptr;
}

void TForm1::render() {
    // Every handler renders after it moves the table, so a move, and a game
    // that has just ended, is seen here first, whichever handler made it.
    // The save that counts a game takes the kept game with it, so it comes
    // first.
    settings_.saveWhenGameEnded(t_, prompts_, kept_ && kept_->gameEnded(t_));
    if (kept_) kept_->afterMove(t_, opponent->computerThinking(), opponentMemory());
    // What happened is said before the focus moves on: a screen reader
    // speaks in the order it is told, and the result of a move matters more
    // than the card that takes the place of the one laid.
    // A refusal keeps the line until the table moves on; the table's own
    // words are never touched by it. Its card stops shaking then, to go
    // where the move puts it.
    const bool wasRefused = refusal_.showing();
    const std::optional<QString> refused = refusal_.over(t_);
    if (wasRefused && !refused) motion_->finish(Cards[refusal_.cardId()]);
    setCaption(Label2, refused ? *refused : QString::fromStdString(t_.ui.Label2));
    setCaption(Labelst, t_.ui.Labelst);
    setCaption(Label3, t_.ui.Label3);
    setShown(Label3, t_.ui.Label3Visible);
    if (opponent) opponent->rendered(refused.has_value());
    if (announcer_) announcer_->afterRender();
    // Cards are renamed before the keyboard's focus moves on to one of them.
    if (keyboard_) {
        cardDescriptions_.update(*this, t_);
        keyboard_->beforeRender();
    }
    renderTableColor();
    tableMotion_->beforeRender();
    renderCards();
    tableMotion_->afterRender(t_);

    const TableCaptions& ui = t_.ui;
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

    if (QAction* limit = limitAction(t_.GameLimit); limit && !limit->isChecked())
        limit->setChecked(true);

    if (ui.Timer1Enabled && !Timer1->isActive()) Timer1->start();
    if (!ui.Timer1Enabled && Timer1->isActive()) Timer1->stop();

    if (keyboard_) keyboard_->afterRender();
}
