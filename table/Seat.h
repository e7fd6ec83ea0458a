#pragma once
// What every player needs, whoever or whatever makes the choice: the moves
// the side to play may make now, and making one. Both go through the same
// operations as the person's clicks and the computer's tick.
#include "Deck.h"
#include "Table.h"

#include <array>
#include <cstdint>

enum class MoveKind : std::uint8_t {
    Lay,      // a card of the hand; an Ace names a suit
    Draw,     // the turn's one card from the deck
    Pass,     // after the draw, or when nothing can be drawn
    PayChain, // draw what the sevens ask instead of answering with a 7
};

struct SeatMove {
    MoveKind kind = MoveKind::Pass;
    std::uint8_t card = 0;    // Lay: the card's id
    TCardSuit suit = csClubs; // Lay: the suit an Ace names (else the card's own)
    bool operator==(const SeatMove&) const = default;
};

// An Ace gives one move per suit, so a hand of the whole deck still fits.
struct SeatMoves {
    std::array<SeatMove, 2 * kCardCount> items{};
    int count = 0;
    void add(SeatMove m) { items[count++] = m; }
    const SeatMove* begin() const { return items.data(); }
    const SeatMove* end() const { return items.data() + count; }
};

inline Side sideToMove(const Table& t) {
    return t.PlayersTurn ? Side::Person : Side::Computer;
}

// May this card of the side's hand go on the top card now? Matching suit or
// value, or an Ace but never on an Ace; while a chain is owed only a 7, and
// the person no more once the paying has begun.
bool mayLay(const Table& t, Side side, int cardId);

// The moves of the side to play; empty when the game is not running.
SeatMoves legalMoves(const Table& t);

// Makes one of legalMoves(t) for the side to play.
void applyMove(Table& t, SeatMove move);
