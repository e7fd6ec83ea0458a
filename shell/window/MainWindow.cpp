#include "window/MainWindow.h"

#include "cardctl/CardMotion.h"
#include "cardctl/TCards.h"
#include "dialogs/AboutDialog.h"
#include "dialogs/BackChooser.h"
#include "dialogs/ColourChooser.h"
#include "dialogs/NameDialog.h"
#include "dialogs/StatisticsDialog.h"
#include "dialogs/SuitChooser.h"
#include "keys/KeyboardPlay.h"
#include "session/Opponent.h"
#include "speech/Announcer.h"
#include "speech/MenuAccessibility.h"
#include "speech/TableAccessibility.h"
#include "storage/KeptGame.h"
#include "table/Layout.h"
#include "window/DoubleClickGuard.h"
#include "window/OpponentChoice.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

TForm1::TForm1(CardLibrary& library, ShellPrompts& prompts, RandomSource& random, Clock& clock,
               const QString& settingsPath, QWidget* parent)
    : TableView(library, parent), library_(library), prompts_(prompts), t_(prompts, random, clock),
      settings_(settingsPath) {
    chooseColor = [this](const QColor& initial) { return askTableColour(initial, this); };
    FormCreate();
    keyboard_ = new KeyboardPlay(*this, *this, t_);
    // A card the keyboard lifts or lowers while it travels goes on travelling.
    keyboard_->setCardMover([this](TCards* card, QPoint to) { motion().retarget(card, to); });
    connect(&motion(), &CardMotion::arrived, keyboard_, &KeyboardPlay::cardLanded);
    connect(keyboard_, &KeyboardPlay::menuRequested, this, &TForm1::optbClick);
    // The marked card stands raised again at a new size, the mark around it.
    connect(this, &TableView::refitted, keyboard_, &KeyboardPlay::afterRender);
    announcer_ = new Announcer(*this, *this, t_);
    wireOpponent();
    new DoubleClickGuard(this);
    nameControls(*this, *this);
    cardDescriptions_.update(*this, t_);
}

TForm1::~TForm1() = default;

void TForm1::FormCreate() {
    settings_.load(t_, prompts_);
    CreateCardControls(t_);
    connect(this, &TableView::cardClicked, this, &TForm1::FormClick);
    for (QPushButton* button : {Button1, optb, Buthelp, Butab, exitb, passb})
        button->installEventFilter(this);
    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(passb, &QPushButton::clicked, this, &TForm1::passbClick);
    connect(optb, &QPushButton::clicked, this, &TForm1::optbClick);
    connect(exitb, &QPushButton::clicked, this, &TForm1::exitbClick);
    connect(Buthelp, &QPushButton::clicked, this, &TForm1::ButhelpClick);
    connect(Butab, &QPushButton::clicked, this, &TForm1::ButabClick);
    connect(trapm1, &QAction::triggered, this, &TForm1::trapm1Click);
    connect(limitGroup, &QActionGroup::triggered, this,
            [this](QAction* action) { limitClick(action->data().toInt()); });
    connect(statm2, &QAction::triggered, this, &TForm1::statm2Click);
    connect(colorm, &QAction::triggered, this, &TForm1::colormClick);
    connect(npek, &QAction::triggered, this, &TForm1::npekClick);
    opponent = new OpponentChoice(*PopMenu1, t_, *Label2, this);
    new MenuAccessibility(*PopMenu1);
    connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);

    kept_ = std::make_unique<KeptGame>(settings_.path());
    if (const std::optional<KeptExtras> kept = kept_->restore(t_))
        opponent->resume(kept->strongOpponent, kept->computerClues, kept->personClues);
    render();
}

void TForm1::createDialogs() {
    if (std::get<TForm2*>(forms_)) return;
    std::get<TForm2*>(forms_) = new TForm2(library_, this);
    auto* form3 = new TForm3(this);
    form3->setRefusalReporter(
        [this](const QString& reason) { prompts_.showBox(reason, ShellPrompts::Icon::Warning); });
    std::get<TForm3*>(forms_) = form3;
    std::get<TForm4*>(forms_) = new TForm4(library_, this);
    std::get<TForm5*>(forms_) = new TForm5(this);
    std::get<TForm6*>(forms_) = new TForm6(this);
}

void TForm1::wireOpponent() {
    Opponent& player = opponent->player();
    connect(&player, &Opponent::moved, this, &TForm1::render);
    connect(opponent, &OpponentChoice::hintGone, keyboard_, &KeyboardPlay::hintGone);
    // As a chosen limit: the menu closes without a word.
    connect(opponent, &OpponentChoice::chosen, this, [this](const QString& name) {
        announcer_->say(QStringLiteral("Αντίπαλος: %1.").arg(name));
    });
    // The hint points the keyboard's mark at the card, the deck or "Πάσο",
    // and is spoken even when its words stand already on the message line.
    connect(&player, &Opponent::hintFound, this, [this](const SeatMove& move) {
        refusal_.drop();
        const bool keyboardWasInUse = keyboard_->inUse();
        switch (move.kind) {
        case MoveKind::Lay:
            pointAtCard(move.card);
            break;
        case MoveKind::Draw:
        case MoveKind::PayChain:
            pointAtDeck();
            break;
        case MoveKind::Pass:
            pointAtPass();
            break;
        }
        keyboard_->markForHint(keyboardWasInUse);
        announcer_->repeatHint();
        render();
    });
}

bool TForm1::keyboardInUse() const {
    return keyboard_->inUse();
}

// ---- events ----------------------------------------------------------------

bool TForm1::forwardKey(const QKeyEvent& event) {
    if (event.key() == Qt::Key_Escape) {
        FormKeyPress(27);
        return true;
    }
    const bool plain = !(event.modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (event.key() == Qt::Key_F1 && plain) {
        ButhelpClick();
        return true;
    }
    // H (Η on a Greek layout) asks for the hint and still types its letter.
    if (plain && (event.key() == Qt::Key_H || event.key() == 0x0397) && opponent) opponent->hint();
    // T (Τ) speaks the table; it is not in the cheat's letters.
    if (plain && (event.key() == Qt::Key_T || event.key() == 0x03A4)) announcer_->sayTable();
    // X (Χ, of "χέρι") speaks the person's row, the cards that fit first;
    // the mark and the focus stay where they are.
    if (plain && (event.key() == Qt::Key_X || event.key() == 0x03A7)) announcer_->sayHand();
    const QString text = event.text();
    if (text.isEmpty()) return false;
    for (char32_t key : text.toUcs4())
        FormKeyPress(key);
    return true;
}

void TForm1::keyPressEvent(QKeyEvent* event) {
    // Keys pressed on a card of the table arrive here too.
    const bool typed = forwardKey(*event);
    if (keyboard_->tableKey(*event)) return;
    if (!typed) QWidget::keyPressEvent(event);
}

bool TForm1::focusNextPrevChild(bool next) {
    return keyboard_->moveFocus(next) || QWidget::focusNextPrevChild(next);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    // Keys typed while a button has the focus belong to the form too. Tab
    // moves the focus and Enter presses the button, without reaching the
    // form; Space both reaches the form and presses the button.
    if (event->type() == QEvent::KeyPress && qobject_cast<QPushButton*>(watched)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (keyboard_->buttonKey(static_cast<QPushButton*>(watched), *key)) return true;
        switch (key->key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Enter:
        case Qt::Key_Return:
            return false;
        case Qt::Key_Space:
            forwardKey(*key);
            return false;
        default:
            return forwardKey(*key);
        }
    }
    return QWidget::eventFilter(watched, event);
}

KeptGame::Learnt TForm1::opponentMemory() {
    return [this] {
        opponent->learn();
        return OpponentMemory{opponent->strong(), opponent->computerClues(),
                              opponent->personClues()};
    };
}

void TForm1::closeEvent(QCloseEvent* event) {
    if (!closed_) {
        closed_ = true;
        Timer1->stop();
        if (kept_) kept_->atClose(t_, opponent->computerThinking(), opponentMemory());
        settings_.saveAtClose(t_, prompts_);
    }
    event->accept();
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
    if (wasRefused && !refused) motion().finish(Cards[refusal_.cardId()]);
    showLines(t_, refused);
    if (opponent) opponent->rendered(refused.has_value());
    if (announcer_) announcer_->afterRender();
    // Cards are renamed before the keyboard's focus moves on to one of them.
    if (keyboard_) {
        cardDescriptions_.update(*this, t_);
        keyboard_->beforeRender();
    }
    showCards(t_);
    showCaptions(t_);
    if (keyboard_) keyboard_->afterRender();
}
