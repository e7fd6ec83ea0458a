#pragma once
// The strong computer without a widget: its moves at the timer's tick, the
// hint for the person, and what both sides' clues have learnt. Searches run
// on a thread of their own so the window never waits for them; their moves
// are made, or offered, on the owner's thread and only while the side's view
// of the table is still the one searched: a new deal repeats counts and card
// ids, never the whole view.
#include "engine/HandClues.h"
#include "engine/Search.h"
#include "table/Seat.h"
#include "table/SeatView.h"

#include <QObject>
#include <optional>

class QThread;
struct Table;

class Opponent : public QObject {
    Q_OBJECT
public:
    Opponent(Table& table, QObject* parent = nullptr);
    ~Opponent() override;

    // The timer's tick when the strong computer plays: its move follows as
    // soon as the search is done (moved()), and the timer waits for it.
    void Timer1Timer();
    // What the strong engine would do in the person's place (hintFound()).
    void hint();
    // True while a search runs.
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
    // A kept game goes on with the clues it had, which have already seen
    // the table as it stands.
    void resume(const HandClues& computerClues, const HandClues& personClues);

    // After every render: the clues learn, and the hint found last, while
    // the person's view stays the one it was found on; nullopt otherwise.
    std::optional<SeatMove> rendered();

    SearchSettings settings;

signals:
    // The table changed under the computer's move, or its turn was given up.
    void moved();
    // A hint for the table as it stands.
    void hintFound(SeatMove move);

private:
    enum class Purpose { ComputerStep, Hint };
    void search(Purpose purpose);
    void searched(Purpose purpose, SeatMove move, const SeatView& searchedOn);

    Table& t_;
    HandClues computerClues_, personClues_;
    QThread* thread_ = nullptr;
    Purpose purpose_ = Purpose::ComputerStep;
    std::optional<SeatMove> hint_;
    SeatView hintView_;
    // What the clues last learnt from; most renders change nothing.
    std::optional<SeatView> computerSaw_, personSaw_;
};
