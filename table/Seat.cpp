/*
 * Lists the moves open to the side to play and carries out a chosen one. In a running game
 * legalMoves gives the cards that may be laid plus exactly one of PayChain, Draw or Pass, so the
 * list is not empty. applyMove does not test the move against that list; it picks the side from
 * the table and hands the move to the click handlers for the person or to the Computer functions.
 */
#include "Seat.h"

#include "ComputerTurn.h"
#include "PlayerTurn.h"
#include "Prompts.h"

namespace {

bool chainOwed(const Table& t) {
    return t.SevenCount > 0;
}

// Answers the suit chooser with the suit the move names and passes every
// message on, so a lay by move shows what a click would show.
class NamedSuit final : public Prompts {
public:
    NamedSuit(Prompts& inner, TCardSuit suit) : inner_(&inner), suit_(suit) {}
    void showMessage(std::string_view text) override { inner_->showMessage(text); }
    std::optional<TCardSuit> chooseSuit() override { return suit_; }

private:
    Prompts* inner_;
    TCardSuit suit_;
};

void addLays(const Table& t, Side side, SeatMoves& moves) {
    const auto& hand = side == Side::Person ? t.PlayerHand : t.ComputerHand;
    const int count = side == Side::Person ? t.PlayerCount : t.ComputerCount;
    for (int i = 1; i <= count; ++i) {
        const int id = hand[i];
        if (!mayLay(t, side, id)) continue;
        const CardSlot& card = t.Cards[id];
        // An Ace that is the last card goes out: the suit it would name no
        // longer matters.
        if (card.Value == 1 && count > 1) {
            for (TCardSuit suit : {csClubs, csDiamonds, csHearts, csSpades})
                moves.add({MoveKind::Lay, std::uint8_t(id), suit});
        } else {
            moves.add({MoveKind::Lay, std::uint8_t(id), card.Suit});
        }
    }
}

void personMove(Table& t, SeatMove move) {
    switch (move.kind) {
    case MoveKind::Lay: {
        Prompts& inner = *t.prompts;
        NamedSuit answer(inner, move.suit);
        // The click may run on into the round end, whose messages still reach the inner prompts.
        // The old pointer must go back afterwards, as answer dies with this block.
        t.prompts = &answer;
        FormClick(t, move.card);
        t.prompts = &inner;
        break;
    }
    case MoveKind::Draw:
        FormClick(t, t.NextDraw);
        break;
    case MoveKind::PayChain:
        // Each click draws one card, so two sevens take four clicks, and NextDraw is read afresh
        // for each. FormClick ignores a draw out of turn, so without the PlayersTurn test the loop
        // could spin forever.
        while (t.SevenCount > 0 && t.NextDraw != 0 && t.PlayersTurn)
            FormClick(t, t.NextDraw);
        break;
    case MoveKind::Pass:
        passbClick(t);
        break;
    }
}

void computerMove(Table& t, SeatMove move) {
    switch (move.kind) {
    case MoveKind::Lay:
        ComputerLay(t, move.card, move.suit);
        break;
    case MoveKind::Draw:
        ComputerDraw(t);
        break;
    case MoveKind::PayChain:
        ComputerPayChain(t);
        break;
    case MoveKind::Pass:
        ComputerPass(t);
        break;
    }
}

} // namespace

bool mayLay(const Table& t, Side side, int id) {
    const CardSlot& card = t.Cards[id];
    const CardSlot& top = t.Cards[t.TopCard];
    if (card.Value == 1) {
        // Tested ahead of the chain, so an Ace on an Ace is refused in every case.
        if (top.Value == 1) return false;
    } else if (card.Suit != top.Suit && card.Value != top.Value) {
        return false;
    }
    if (!chainOwed(t)) return true;
    if (card.Value != 7) return false;
    // After two sevens SevenDraw starts at 4; once the person has drawn one it is 3, no longer 2 *
    // 2, and a 7 is refused.
    return side == Side::Computer || t.SevenDraw == 2 * t.SevenCount;
}

SeatMoves legalMoves(const Table& t) {
    SeatMoves moves;
    if (!t.GameActive) return moves;
    const Side side = sideToMove(t);
    addLays(t, side, moves);
    // While a chain is owed, an ordinary draw or a pass is not offered.
    if (chainOwed(t)) {
        moves.add({MoveKind::PayChain});
        return moves;
    }
    const bool drawn = side == Side::Person ? t.HasDrawn : t.ComputerHasDrawn;
    // Pass is offered only when no draw is possible, matching passbClick, which refuses to pass
    // before the draw while cards remain.
    const bool mayDraw = !drawn && (side == Side::Person ? t.NextDraw != 0 : ComputerMayDraw(t));
    if (mayDraw)
        moves.add({MoveKind::Draw});
    else
        moves.add({MoveKind::Pass});
    return moves;
}

void applyMove(Table& t, SeatMove move) {
    if (sideToMove(t) == Side::Person)
        personMove(t, move);
    else
        computerMove(t, move);
}
