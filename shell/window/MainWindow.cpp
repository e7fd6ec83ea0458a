#include "window/MainWindow.h"

#include "cardctl/CardMotion.h"
#include "cardctl/MotionSwitch.h"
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
#include "speech/TableAccessibility.h"
#include "storage/KeptGame.h"
#include "table/Layout.h"
#include "window/DoubleClickGuard.h"
#include "window/OpponentChoice.h"
#include "window/ProgramIcon.h"
#include "window/TableScale.h"
#include "window/TableMotion.h"
#include "common/WindowFonts.h"

#include <QCloseEvent>
#include <QLabel>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <algorithm>

TForm1::TForm1(CardLibrary& library, ShellPrompts& prompts, RandomSource& random, Clock& clock,
               const QString& settingsPath, QWidget* parent)
    : QWidget(parent), library_(library), prompts_(prompts), t_(prompts, random, clock),
      settings_(settingsPath) {
    chooseColor = [this](const QColor& initial) { return askTableColour(initial, this); };
    FormCreate();
    keyboard_ = new KeyboardPlay(*this, *this, t_);
    // A card the keyboard lifts or lowers while it travels goes on travelling.
    keyboard_->setCardMover([this](TCards* card, QPoint to) { motion_->retarget(card, to); });
    connect(motion_, &CardMotion::arrived, keyboard_, &KeyboardPlay::cardLanded);
    connect(keyboard_, &KeyboardPlay::menuRequested, this, &TForm1::optbClick);
    announcer_ = new Announcer(*this, *this, t_);
    connect(keyboard_, &KeyboardPlay::toSay, announcer_, &Announcer::say);
    wireOpponent();
    new DoubleClickGuard(this);
    nameControls(*this, *this);
    cardDescriptions_.update(*this, t_);
}

TForm1::~TForm1() = default;

void TForm1::FormCreate() {
    motionSwitch_ = new MotionSwitch(this);
    motion_ = new CardMotion(this);
    motion_->setEnabled(motionSwitch_->enabled());
    connect(motionSwitch_, &MotionSwitch::enabledChanged, motion_, &CardMotion::setEnabled);

    setWindowTitle(QStringLiteral("Λιόρκα"));
    setFont(msSansSerif(11));
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    setPalette(palette);
    setAutoFillBackground(true);
    resize(kStartWidth, kStartHeight);
    // The table shrinks with the window down to where its texts still fit.
    setMinimumSize(smallestWindow());

    createLabels();
    settings_.load(t_, prompts_);
    CreateCardControls(t_);
    createCardWidgets();
    tableMotion_ = new TableMotion(*this, *motion_, this);
    createButtons();
    createMenu();
    keepDesigns();

    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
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

void TForm1::FormResize() {
    // The table grows or shrinks to the largest size the window holds, in
    // its own proportions, and stands in the middle, score box and buttons
    // with it, as a card table would.
    const TableFit fit = fitTable(size());
    if (fit.origin == tableOrigin_ && fit.scale == tableScale_) return;
    tableOrigin_ = fit.origin;
    tableScale_ = fit.scale;
    designs_.apply(*this);
    renderCards();
    // The marked card stands raised again, the mark around it.
    if (keyboard_) keyboard_->afterRender();
}

void TForm1::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The window goes up first. The icon costs a look into the desktop's
    // icon theme and a rendering of its drawing, and the desktop's wish for
    // movements a process: both come a moment later.
    if (!iconGiven_) {
        iconGiven_ = true;
        QTimer::singleShot(0, this, [this] {
            setWindowIcon(programIcon());
            for (QLabel* label : {poslab1, poslab2})
                sizeToText(*label);
        });
    }
    if (!event->spontaneous() && !askedDesktop_ && !motionSwitch_->forcedByEnvironment()) {
        askedDesktop_ = true;
        QTimer::singleShot(0, motionSwitch_, &MotionSwitch::askDesktop);
    }
}

void TForm1::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Places change with the size: no card is left travelling to an old one.
    motion_->finishAll();
    FormResize();
}

void TForm1::mousePressEvent(QMouseEvent* event) {
    // The form, the logo picture and the logo text open the options menu;
    // the other labels let presses fall through to here but do not.
    if (event->button() == Qt::RightButton) {
        QWidget* under = childAt(event->position().toPoint());
        if (under == nullptr || under == Image1 || under == iorka)
            PopMenu1->popup(event->globalPosition().toPoint());
    }
    QWidget::mousePressEvent(event);
}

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

void TForm1::mouseDoubleClickEvent(QMouseEvent* event) {
    // Not a second press: a right double-click opens the menu once.
    event->accept();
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
