/*
 * Keeps a refusal's reason with a snapshot of the table, and gives it back while a fresh snapshot
 * still equals the stored one.
 */
#include "window/RefusalLine.h"

#include "table/Table.h"

RefusalLine::Position RefusalLine::of(const Table& t) {
    Position p;
    p.active = t.GameActive;
    p.playersTurn = t.PlayersTurn;
    p.hasDrawn = t.HasDrawn;
    p.topCard = t.TopCard;
    // With no valid top card, value and suit stay 0 and Cards is not indexed.
    if (t.TopCard >= 1 && t.TopCard <= kCardCount) {
        p.topValue = t.Cards[std::size_t(t.TopCard)].Value;
        p.topSuit = int(t.Cards[std::size_t(t.TopCard)].Suit);
    }
    p.nextDraw = t.NextDraw;
    p.playerCount = t.PlayerCount;
    p.computerCount = t.ComputerCount;
    p.sevenDraw = t.SevenDraw;
    p.message = t.ui.Label2;
    return p;
}

void RefusalLine::show(const QString& reason, int cardId, const Table& t) {
    reason_ = reason;
    cardId_ = cardId;
    shownOn_ = of(t);
}

std::optional<QString> RefusalLine::over(const Table& t) {
    // Once dropped, the reason stays gone even if the same position returns.
    if (shownOn_ && *shownOn_ != of(t)) shownOn_.reset();
    if (!shownOn_) return std::nullopt;
    return reason_;
}
