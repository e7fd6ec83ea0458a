#include "window/MainWindow.h"

#include "cardctl/CardMotion.h"
#include "cardctl/CardShadows.h"
#include "cardctl/TCards.h"
#include "dialogs/ColourChooser.h"
#include "keys/KeyRouting.h"
#include "keys/KeyTable.h"
#include "keys/KeyboardPlay.h"
#include "sound/GameSounds.h"
#include "speech/Announcer.h"
#include "speech/MenuAccessibility.h"
#include "speech/TableAccessibility.h"
#include "table/Layout.h"
#include "view/FirstPaint.h"
#include "window/CardDrag.h"
#include "window/DoubleClickGuard.h"
#include "window/GameController.h"
#include "window/OpponentChoice.h"
#include "window/TableKeys.h"
#include "window/WindowDialogs.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>

namespace {

// The window as the game controller sees it.
class WindowScreen : public GameScreen {
public:
    explicit WindowScreen(TForm1& window) : window_(window) {}
    void render() override { window_.render(); }
    void shakeCard(int cardId) override { window_.motion().shake(window_.Cards[cardId]); }
    void stopCard(int cardId) override { window_.motion().finish(window_.Cards[cardId]); }
    void openOptions() override { window_.popUpOptions(); }
    void leave() override { window_.close(); }
    QString title() const override { return window_.windowTitle(); }
    QWidget& dialogOwner() override { return window_; }
    QColor chooseTableColour(const QColor& initial) override {
        return window_.chooseColor(initial);
    }
    TForm4& backChooser() override { return window_.Form4(); }
    TForm5& statisticsDialog() override { return window_.Form5(); }
    TForm6& aboutDialog() override { return window_.Form6(); }

private:
    TForm1& window_;
};

} // namespace

TForm1::TForm1(CardLibrary& library, ShellPrompts& prompts, RandomSource& random, Clock& clock,
               const QString& settingsPath, QWidget* parent)
    : TableView(library, parent), library_(library), prompts_(prompts), t_(prompts, random, clock),
      settings_(settingsPath), screen_(std::make_unique<WindowScreen>(*this)),
      dialogs_(std::make_unique<WindowDialogs>(library, prompts, *this)) {
    chooseColor = [this](const QColor& initial) { return askTableColour(initial, this); };
    FormCreate();
    // Keyboard play and speech start from the table as first shown.
    keyboard_ = new KeyboardPlay(*this, *this, *this, *this, t_);
    // A card the keyboard lifts or lowers while it travels goes on travelling.
    keyboard_->setCardMover([this](TCards* card, QPoint to) { motion().retarget(card, to); });
    connect(&motion(), &CardMotion::arrived, keyboard_, &KeyboardPlay::cardLanded);
    connect(keyboard_, &KeyboardPlay::menuRequested, game_.get(), &GameController::optbClick);
    connect(tableKeys_, &TableKeys::pressedByKey, keyboard_, &KeyboardPlay::pressedByKey);
    // The marked card stands raised again at a new size, the mark around it.
    connect(this, &TableView::refitted, keyboard_, &KeyboardPlay::afterRender);
    announcer_ = new Announcer(*this, *Label2, *Labelst, *Label3, t_);
    connect(keyboard_, &KeyboardPlay::toSay, announcer_, &Announcer::say);
    game_->attach(*keyboard_, *announcer_);
    sounds_ = new GameSounds(this);
    sounds_->setCardsMoving([this] { return motion().anyMoving(); });
    connect(&motion(), &CardMotion::allArrived, sounds_, &GameSounds::tableStill);
    firstPaint().then([this] { sounds_->windowPainted(t_); });
    // Its key as every item's (keys/KeyTable.h): shown beside it, live on the table.
    QAction* soundsItem = sounds_->addMenuItem(*PopMenu1, npek);
    soundsItem->setShortcut(keyRow(KeyCommand::Sounds).key);
    auto* soundsKey = new QShortcut(soundsItem->shortcut(), this);
    connect(soundsKey, &QShortcut::activated, soundsItem, &QAction::trigger);
    connect(game_.get(), &GameController::refused, sounds_, &GameSounds::refused);
    keys_ = new KeyRouting(*keyboard_, *announcer_, *game_, this);
    for (QPushButton* button : {Button1, optb, Buthelp, Butab, exitb, passb})
        keys_->watch(*button);
    wireOpponent();
    new DoubleClickGuard(this);
    // A card dropped where a click on it acts is that click.
    new CardDrag(
        *this, *this, motion(), t_, [this](int cardId) { emit cardClicked(cardId); }, this);
    nameControls(*this, *this, *this, *Butab, *PopMenu1);
    cardDescriptions_.update(*this, t_);
}

TForm1::~TForm1() = default;

void TForm1::FormCreate() {
    settings_.load(t_, prompts_);
    CreateCardControls(t_);
    opponent = new OpponentChoice(*PopMenu1, t_, *Label2, this);
    tableKeys_ = new TableKeys(*this, *this, *this, *opponent, *motionItem());
    new MenuAccessibility(*PopMenu1);
    auto* shadows = new CardShadows(*this);
    for (TCards* card : {Cards1, Cards2, PileCards[1], PileCards[2], PileCards[3]})
        shadows->watch(card);
    for (int id = kCardCount; id >= 1; --id)
        shadows->watch(Cards[id]);
    game_ = std::make_unique<GameController>(*screen_, t_, prompts_, settings_, *opponent);
    resumeMarks(t_, game_->restoredMarks());
    wireControls();
    game_->moved();
}

void TForm1::wireControls() {
    GameController* game = game_.get();
    connect(this, &TableView::cardClicked, game, &GameController::FormClick);
    connect(Button1, &QPushButton::clicked, game, &GameController::Button1Click);
    connect(passb, &QPushButton::clicked, game, &GameController::passbClick);
    connect(optb, &QPushButton::clicked, game, &GameController::optbClick);
    connect(exitb, &QPushButton::clicked, game, &GameController::exitbClick);
    connect(Buthelp, &QPushButton::clicked, game, &GameController::ButhelpClick);
    connect(Butab, &QPushButton::clicked, game, &GameController::ButabClick);
    connect(trapm1, &QAction::triggered, game, &GameController::trapm1Click);
    connect(limitGroup, &QActionGroup::triggered, game,
            [game](QAction* action) { game->limitClick(action->data().toInt()); });
    connect(statm2, &QAction::triggered, game, &GameController::statm2Click);
    connect(colorm, &QAction::triggered, game, &GameController::colormClick);
    connect(npek, &QAction::triggered, game, &GameController::npekClick);
    connect(Timer1, &QTimer::timeout, game, &GameController::Timer1Timer);
}

void TForm1::wireOpponent() {
    connect(opponent, &OpponentChoice::hintGone, keyboard_, &KeyboardPlay::hintGone);
    // As a chosen limit: the menu closes without a word.
    connect(opponent, &OpponentChoice::chosen, this, [this](const QString& name) {
        announcer_->say(QStringLiteral("Αντίπαλος: %1.").arg(name));
    });
}

void TForm1::createDialogs() {
    dialogs_->create();
}
TForm2& TForm1::Form2() {
    return dialogs_->get<TForm2>();
}
TForm3& TForm1::Form3() {
    return dialogs_->get<TForm3>();
}
TForm4& TForm1::Form4() {
    return dialogs_->get<TForm4>();
}
TForm5& TForm1::Form5() {
    return dialogs_->get<TForm5>();
}
TForm6& TForm1::Form6() {
    return dialogs_->get<TForm6>();
}
TForm2& TForm1::suitChooser() {
    return Form2();
}
TForm3& TForm1::nameDialog() {
    return Form3();
}

void TForm1::render() {
    // What happened is said before the focus moves on: a screen reader
    // speaks in the order it is told, and the result of a move matters more
    // than the card that takes the place of the one laid.
    const std::optional<QString> refused = game_->refusalShown();
    showLines(t_, refused);
    opponent->rendered(refused.has_value());
    if (announcer_) announcer_->afterRender();
    if (sounds_) sounds_->afterRender(t_);
    // Cards are renamed before the keyboard's focus moves on to one of them.
    if (keyboard_) {
        cardDescriptions_.update(*this, t_);
        keyboard_->beforeRender();
    }
    showCards(t_);
    showCaptions(t_);
    if (keyboard_) keyboard_->afterRender();
}

void TForm1::renderBeforeModal() {
    // A move half made (a suit to name, a name to give) is kept and shown
    // as it stands.
    game_->moved();
}

bool TForm1::keyboardInUse() const {
    return keyboard_->inUse();
}

void TForm1::FormClick(int cardId) {
    game_->FormClick(cardId);
}
void TForm1::passbClick() {
    game_->passbClick();
}
void TForm1::Button1Click() {
    game_->Button1Click();
}
void TForm1::npekClick() {
    game_->npekClick();
}
void TForm1::FormKeyPress(char32_t key) {
    game_->FormKeyPress(key);
}
void TForm1::Timer1Timer() {
    game_->Timer1Timer();
}
void TForm1::limitClick(int limit) {
    game_->limitClick(limit);
}
void TForm1::trapm1Click() {
    game_->trapm1Click();
}
void TForm1::colormClick() {
    game_->colormClick();
}
void TForm1::pointAtCard(int cardId) {
    keyboard_->pointAtCard(cardId);
}
void TForm1::pointAtDeck() {
    keyboard_->pointAtDeck();
}
void TForm1::pointAtPass() {
    keyboard_->pointAtPass();
}

// ---- events ----------------------------------------------------------------

void TForm1::keyPressEvent(QKeyEvent* event) {
    if (!keys_->keyPress(*event)) QWidget::keyPressEvent(event);
}

bool TForm1::focusNextPrevChild(bool next) {
    return keys_->focusNextPrevChild(next) || QWidget::focusNextPrevChild(next);
}

void TForm1::closeEvent(QCloseEvent* event) {
    if (!closed_) {
        closed_ = true;
        Timer1->stop();
        game_->atClose();
    }
    event->accept();
}
