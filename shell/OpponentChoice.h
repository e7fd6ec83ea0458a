#pragma once
// The choice of opponent ("Αντίπαλος" in the options menu, kept in the
// user's settings, not in pl.dat), the strong computer's moves at the
// timer's tick, and the hint for the person. Searches run on a thread of
// their own so the window never waits for them; their moves are made, or
// shown, on the window's thread and only while the side's view of the table
// is still the one searched: a new deal repeats counts and card ids, never
// the whole view.
#include "engine/HandClues.h"
#include "engine/Search.h"
#include "table/Seat.h"
#include "table/SeatView.h"

#include <QObject>
#include <QPointer>
#include <cstdint>
#include <memory>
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
    // The computer's own search runs: its turn is under way, not over. A
    // hint being searched leaves the table as it is.
    bool computerThinking() const {
        return thread_ != nullptr && purpose_ == Purpose::ComputerStep;
    }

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
    void searched(Purpose purpose, SeatMove move, const SeatView& searchedOn);
    void pointAtHint(const SeatMove& move);
    void showHint(const SeatMove& move);

    TForm1& form_;
    QActionGroup* group_ = nullptr;
    HandClues computerClues_, personClues_;
    QThread* thread_ = nullptr;
    Purpose purpose_ = Purpose::ComputerStep;
    std::optional<SeatMove> hint_;
    SeatView hintView_;
    // What the clues last learnt from; most renders change nothing.
    std::optional<SeatView> computerSaw_, personSaw_;
};
