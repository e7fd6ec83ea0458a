#include "window/GameController.h"

#include "keys/KeyboardPlay.h"
#include "speech/Announcer.h"
#include "storage/SettingsFile.h"
#include "table/Seat.h"
#include "window/OpponentChoice.h"

GameController::GameController(GameScreen& screen, Table& t, ShellPrompts& prompts,
                               SettingsFile& settings, OpponentChoice& opponent, QObject* parent)
    : QObject(parent), screen_(screen), t_(t), prompts_(prompts), settings_(settings),
      opponent_(opponent), kept_(std::make_unique<KeptGame>(settings.path())) {
    if (const std::optional<KeptExtras> kept = kept_->restore(t_)) {
        opponent_.resume(kept->strongOpponent, kept->computerClues, kept->personClues);
        restoredMarks_ = kept->marks;
    }
    settings_.opponentIsStrong = [this] { return opponent_.strong(); };
    connect(&opponent_.player(), &Opponent::moved, this, &GameController::moved);
    connect(&opponent_.player(), &Opponent::hintFound, this, &GameController::hintFound);
}

GameController::~GameController() = default;

void GameController::attach(KeyboardPlay& keyboard, Announcer& announcer) {
    keyboard_ = &keyboard;
    announcer_ = &announcer;
}

void GameController::moved() {
    // Every handler has the table shown after it moves it, so a move, and a
    // game that has just ended, is seen here first, whichever handler made
    // it. The save that counts a game takes the kept game with it, so it
    // comes first.
    settings_.saveWhenGameEnded(t_, prompts_, kept_->gameEnded(t_));
    kept_->afterMove(t_, opponent_.computerThinking(), opponentMemory());
    screen_.render();
}

std::optional<QString> GameController::refusalShown() {
    // A refusal keeps the line until the table moves on; the table's own
    // words are never touched by it. Its card stops shaking then, to go
    // where the move puts it.
    const bool wasRefused = refusal_.showing();
    std::optional<QString> refused = refusal_.over(t_);
    if (wasRefused && !refused) screen_.stopCard(refusal_.cardId());
    return refused;
}

KeptGame::Learnt GameController::opponentMemory() {
    return [this] {
        opponent_.learn();
        return OpponentMemory{opponent_.strong(), opponent_.computerClues(),
                              opponent_.personClues()};
    };
}

void GameController::atClose() {
    kept_->atClose(t_, opponent_.computerThinking(), opponentMemory());
    settings_.saveAtClose(t_, prompts_);
}

void GameController::hint() {
    opponent_.hint();
}

void GameController::hintFound(const SeatMove& move) {
    // The hint points the keyboard's mark at the card, the deck or "Πάσο",
    // and is spoken even when its words stand already on the message line.
    refusal_.drop();
    const bool keyboardWasInUse = keyboard_->inUse();
    switch (move.kind) {
    case MoveKind::Lay:
        keyboard_->pointAtCard(move.card);
        break;
    case MoveKind::Draw:
    case MoveKind::PayChain:
        keyboard_->pointAtDeck();
        break;
    case MoveKind::Pass:
        keyboard_->pointAtPass();
        break;
    }
    keyboard_->markForHint(keyboardWasInUse);
    announcer_->repeatHint();
    moved();
}
