#pragma once
// Which cards are marked as just arrived: the cards the person drew in the
// last move, and the card the computer just laid; the marks stand until the
// next move, and a new deal or a game's end clears them. Followed by the
// window, which draws them, and by the kept game, which keeps them so that a
// game brought back looks as it was left.
#include "table/GameRecord.h"
#include "table/Table.h"

#include <optional>

class RecentMarks {
public:
    // After each render, with the table it shows.
    void follow(const Table& t);
    // A game brought back: the table as restored and the marks kept with it.
    void resume(const Table& t, const CardMarks& marks);

    const CardMarks& marks() const { return marks_; }
    bool drawn(int id) const { return (marks_.drawn >> id) & 1u; }

private:
    std::optional<Table> was_;
    CardMarks marks_;
};
