#pragma once
// What one side may see, as plain data: the state the rules read, under the
// table's own names, with the faces the side cannot see (the other hand and
// the deck) laid out in a fixed order, so two tables that differ only in
// where the hidden faces lie give the same view. A view holds no way to
// reach the game's prompts, generator or clock: a player handed one can
// neither peek nor talk to the person.
#include "Deck.h"
#include "Table.h"

#include <array>
#include <cstdint>
#include <optional>
#include <type_traits>

struct CardFace {
    TCardSuit Suit = csClubs;
    int Value = 1;
    bool operator==(const CardFace&) const = default;
};

struct SeatView {
    using Ids = std::array<std::uint8_t, kCardCount + 1>;

    Side side = Side::Computer;
    std::array<CardFace, kCardCount + 1> Cards{}; // by card id; index 0 unused
    Ids PlayerHand{}, ComputerHand{};             // entries past the count are 0
    int PlayerCount = 0, ComputerCount = 0;
    int TopCard = 0, NextDraw = 0;
    bool DeckRecycled = false;
    Ids DeckList{}; // only while DeckRecycled; else all 0
    int DeckListPos = 0, DeckListCount = 0;
    bool PlayerStarts = false, PlayersTurn = false, HasDrawn = false;
    int SevenCount = 0, SevenDraw = 0;
    int ComputerTurnDraws = 0;
    bool ComputerHasDrawn = false;
    TCardSuit ChosenSuit = csClubs;
    // Aces on the pile wear the suit they named; this is the suit each goes
    // back to when the pile becomes the deck. The pile is open to both sides.
    std::array<std::optional<TCardSuit>, kCardCount + 1> AceOwnSuit{};
    bool GameActive = false;
    int GameLimit = 100;
    std::int64_t PlayerScore = 0, ComputerScore = 0;

    // The slots whose faces the side cannot see: the other hand in its order,
    // then the deck in draw order.
    Ids hidden{};
    int hiddenCount = 0;
    int otherHandCount = 0;

    bool operator==(const SeatView&) const = default;
};

static_assert(std::is_trivially_copyable_v<SeatView>, "a view is plain data");

SeatView seeFrom(const Table& t, Side side);

// A table in the view's position, served by what the caller gives it: where
// a player that searches tries its moves. What only the window shows (the
// captions, the rows' layout, the roster) starts empty.
Table tableFrom(const SeatView& view, Prompts& prompts, RandomSource& random, Clock& clock);
