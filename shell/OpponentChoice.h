#pragma once
// The choice of opponent ("Αντίπαλος" in the options menu, kept in the
// user's settings, not in pl.dat), the strong computer's moves at the
// timer's tick, and the hint for the person. Searches run on a thread of
// their own so the window never waits for them; their moves are made on
// the window's thread, and only if the table is still where it was.
#include "engine/HandClues.h"
#include "engine/Search.h"
#include "table/Seat.h"

#include <QObject>
#include <QPointer>
#include <cstdint>
#include <optional>

class QAction;
class QActionGroup;
class QThread;
class TForm1;

class OpponentChoice : public QObject {
    Q_OBJECT
public:
    // Adds the items to the window's options menu and reads the choice.
    explicit OpponentChoice(TForm1& form);
    ~OpponentChoice() override;

    bool strong() const;
    // The timer's tick when the strong computer plays: its move follows as
    // soon as the search is done, and the timer waits for it.
    void Timer1Timer();
    // Called at the end of every render: both sides' clues learn from the
    // table, and a hint stays marked while the table stays as it is.
    void rendered();
    // "Συμβουλή": marks what the strong engine would do in the person's place.
    void hint();
    // True while a search runs (tests wait on it).
    bool searching() const { return thread_ != nullptr; }

    // Both sides' clues learn from the table as it stands; cheap when they
    // already have.
    void learn();
    const HandClues& computerClues() const { return computerClues_; }
    const HandClues& personClues() const { return personClues_; }
    // A kept game goes on with the opponent and the clues it had, which have
    // already seen the table as it stands. The choice saved for the next
    // start stays as the person last made it.
    void resume(bool strongOpponent, const HandClues& computerClues, const HandClues& personClues);

    QAction* opponentNormal = nullptr;
    QAction* opponentStrong = nullptr;
    QAction* hintAction = nullptr;
    SearchSettings settings;

private:
    enum class Purpose { ComputerStep, Hint };
    void search(Purpose purpose);
    void searched(Purpose purpose, SeatMove move, std::uint64_t position);
    void pointAtHint(const SeatMove& move);
    void showHint(const SeatMove& move);
    std::uint64_t position() const;

    TForm1& form_;
    QActionGroup* group_ = nullptr;
    HandClues computerClues_, personClues_;
    QThread* thread_ = nullptr;
    std::optional<SeatMove> hint_;
    std::uint64_t hintPosition_ = 0;
    // Where the clues were last brought up to date; most renders change nothing.
    std::optional<std::uint64_t> observedAt_;
};
