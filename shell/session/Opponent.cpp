/*
 * Runs each search on a worker thread over a snapshot of one side's view, then takes the result
 * back and drops it if that view has changed. A computer turn is a chain: Timer1Timer opens it
 * with ComputerTurnBegin, search and searched alternate while the turn goes on, and
 * ComputerTurnEnd followed by moved() closes it. While thread_ is set, neither a tick nor a hint
 * starts another search.
 */
#include "session/Opponent.h"

#include "table/ComputerTurn.h"
#include "table/Random.h"
#include "table/SeatView.h"

#include <QThread>
#include <memory>

Opponent::Opponent(Table& table, QObject* parent) : QObject(parent), t_(table) {}

Opponent::~Opponent() {
    // A search still running must end before its thread object goes.
    if (thread_) thread_->wait();
}

void Opponent::Timer1Timer() {
    // Seconds count on every tick, also in the person's turn or during a search; only the move is
    // held back.
    ++t_.SecondsPlayed;
    if (!t_.GameActive || t_.PlayersTurn || thread_) return;
    ComputerTurnBegin(t_);
    search(Purpose::ComputerStep);
}

void Opponent::hint() {
    if (!t_.GameActive || !t_.PlayersTurn || thread_) return;
    ++t_.HintsUsed;
    search(Purpose::Hint);
}

void Opponent::search(Purpose purpose) {
    const Side side = purpose == Purpose::Hint ? Side::Person : Side::Computer;
    auto view = std::make_shared<const SeatView>(seeFrom(t_, side));
    const HandClues clues = side == Side::Person ? personClues_ : computerClues_;
    const SearchSettings chosen = settings;
    // The seed is drawn here because the worker must not touch t_: its lambda holds only copies
    // and shared pointers.
    const std::uint64_t seed = std::uint64_t(t_.random->next()) << 32 | t_.random->next();
    auto result = std::make_shared<SeatMove>();
    purpose_ = purpose;
    thread_ = QThread::create(
        [view, clues, chosen, seed, result] { *result = chooseMove(*view, clues, chosen, seed); });
    thread_->setParent(this);
    connect(thread_, &QThread::finished, this, [this, purpose, result, view] {
        thread_->deleteLater();
        // Cleared before searched(), which may start the next search and set thread_ again.
        thread_ = nullptr;
        searched(purpose, *result, *view);
    });
    thread_->start();
}

void Opponent::searched(Purpose purpose, SeatMove move, const SeatView& searchedOn) {
    const bool unchanged = seeFrom(t_, searchedOn.side) == searchedOn;
    if (purpose == Purpose::Hint) {
        if (!unchanged) return;
        hint_ = move;
        hintView_ = searchedOn;
        emit hintFound(move);
        return;
    }
    if (!unchanged || !t_.GameActive || t_.PlayersTurn) {
        // The game moved on while the search ran (a new game, say): the tick
        // is given up and the next one starts afresh.
        t_.ComputerHasDrawn = false;
        ComputerTurnEnd(t_);
        emit moved();
        return;
    }
    const long scoreBefore = long(t_.PlayerScore + t_.ComputerScore);
    applyMove(t_, move);
    const bool roundOver =
        long(t_.PlayerScore + t_.ComputerScore) != scoreBefore || !t_.GameActive;
    // Any other kind of move closes the turn, even if PlayersTurn is still false; the next tick
    // then opens a new one.
    const bool turnGoesOn = (move.kind == MoveKind::Draw || move.kind == MoveKind::PayChain) &&
                            !roundOver && !t_.PlayersTurn;
    if (turnGoesOn) {
        search(Purpose::ComputerStep);
        return;
    }
    ComputerTurnEnd(t_);
    emit moved();
}

void Opponent::learn() {
    // A view that has not changed teaches the clues nothing.
    const auto learnFrom = [this](Side side, HandClues& clues, std::optional<SeatView>& saw) {
        SeatView now = seeFrom(t_, side);
        // An empty saw equals no view, so the first call always learns.
        if (saw == now) return;
        clues.observe(now);
        saw = now;
    };
    learnFrom(Side::Computer, computerClues_, computerSaw_);
    learnFrom(Side::Person, personClues_, personSaw_);
}

void Opponent::resume(const HandClues& computerClues, const HandClues& personClues) {
    computerClues_ = computerClues;
    personClues_ = personClues;
    computerSaw_ = seeFrom(t_, Side::Computer);
    personSaw_ = seeFrom(t_, Side::Person);
}

std::optional<SeatMove> Opponent::rendered() {
    // Must come first: it refreshes personSaw_, which the hint's view is compared with.
    learn();
    if (hint_ && personSaw_ != hintView_) hint_.reset();
    return hint_;
}
