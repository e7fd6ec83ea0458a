#pragma once
// What one side may see. A player that searches gets this and never the
// table itself: the cards the side cannot see (the other hand and the deck)
// stand there with the same faces in a fixed order, so two tables that
// differ only in where the hidden faces lie give the same view.
#include "Deck.h"
#include "Table.h"

#include <array>
#include <cstdint>

struct SeatView {
    Side side = Side::Computer;
    Table table; // hidden faces laid out in a fixed order
    // The slots whose faces the side cannot see: the other hand in its order,
    // then the deck in draw order.
    std::array<std::uint8_t, kCardCount + 1> hidden{};
    int hiddenCount = 0;
    int otherHandCount = 0;
};

SeatView seeFrom(const Table& t, Side side);
