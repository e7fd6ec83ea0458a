#pragma once
// A refused move said where the eye is: on the message line, over the
// table's own words, until the table moves on (a move by either side, a new
// deal) or its words change. Only the line shows it; the table keeps its own
// words, so neither the kept game nor pl.dat ever hold a refusal.
#include <QString>
#include <optional>
#include <string>

struct Table;

class RefusalLine {
public:
    // The reason is shown for the table as it stands now; cardId is the
    // card refused.
    void show(const QString& reason, int cardId, const Table& t);
    int cardId() const { return cardId_; }
    // The reason while the table stands where it was refused; nullopt once
    // it has moved on, and from then on.
    std::optional<QString> over(const Table& t);
    bool showing() const { return shownOn_.has_value(); }
    // A new hint takes the line.
    void drop() { shownOn_.reset(); }

private:
    // What a move or a deal changes.
    struct Position {
        bool active = false, playersTurn = false, hasDrawn = false;
        int topCard = 0, topValue = 0, topSuit = 0, nextDraw = 0;
        int playerCount = 0, computerCount = 0, sevenDraw = 0;
        std::string message;
        bool operator==(const Position&) const = default;
    };
    static Position of(const Table& t);

    QString reason_;
    int cardId_ = 0;
    std::optional<Position> shownOn_;
};
