/*
 * Hands are arrays of card ids used from index 1, with a separate count, and each id indexes
 * Table::Cards, where position and face are kept. Adding a card raises the count and recomputes
 * Left and Top for the whole row, while removing one just closes the gap in the id array. The pile
 * display stands apart: three slots holding copies of suit and value, not ids.
 */
#include "Layout.h"

#include <algorithm>
#include <cassert>

namespace {

constexpr int kRowWidth = 497;

bool validDesign(int style) {
    return style >= 1 && style <= 13;
}

void layOutRow(Table& t, const std::array<std::uint8_t, kCardCount + 1>& hand, int count, int top) {
    const int step = rowStep(count);
    int x = rowStart(count, t.FormWidth);
    // Newest card leftmost: the card just drawn is easy to find.
    for (int i = count; i >= 1; --i) {
        CardSlot& card = t.Cards[hand[i]];
        card.Left = x;
        card.Top = top;
        x += step;
    }
}

void removeFrom(std::array<std::uint8_t, kCardCount + 1>& hand, int& count, int id) {
    auto* const first = hand.begin() + 1;
    auto* const last = first + count;
    auto* const found = std::find(first, last, static_cast<std::uint8_t>(id));
    assert(found != last);
    if (found == last) return;
    // Copying forward is correct for this overlap because the target starts before the source.
    // Removing 9 from 5, 9, 12 leaves 5, 12, 12 with count 2; the stale last slot is ignored.
    std::copy(found + 1, last, found);
    --count;
}

} // namespace

// From 8 cards on, the cards share kRowWidth by integer division: 8 cards step 62, 52 cards step
// 9. An empty row takes the first branch, so there is no division by zero.
int rowStep(int n) {
    return n < 8 ? kCardWidth : kRowWidth / n;
}

// With width 800 and 10 cards the step is 49, giving 400 - 35 - 245 = 120.
int rowStart(int n, int formWidth) {
    return formWidth / 2 - 35 - (n * rowStep(n)) / 2;
}

void setBackDesign(CardSlot& card, int style) {
    if (validDesign(style)) card.CardBackStyle = style;
}

void CreateCardControls(Table& t) {
    for (int i = 1; i <= 3; ++i) {
        CardSlot& pile = t.PileCards[i];
        pile.OnTable = true;
        pile.Top = t.PileY;
        pile.Visible = false;
    }
    static constexpr TCardSuit kSuitByQuarter[] = {csClubs, csDiamonds, csSpades, csHearts};
    for (int id = 1; id <= kCardCount; ++id) {
        CardSlot& card = t.Cards[id];
        // Resets the whole slot, so a position or back style set earlier is lost.
        card = CardSlot{};
        // Ids run in blocks of 13: 1 is the Ace of clubs, 14 of diamonds, 27 of spades, and 52 is
        // the King of hearts.
        card.Suit = kSuitByQuarter[(id - 1) / 13];
        card.Value = (id - 1) % 13 + 1;
    }
}

void AddToPlayerHand(Table& t) {
    assert(t.PlayerCount < kCardCount);
    ++t.PlayerCount;
    layOutRow(t, t.PlayerHand, t.PlayerCount, kPlayerRowTop);
}

void AddToComputerHand(Table& t) {
    assert(t.ComputerCount < kCardCount);
    ++t.ComputerCount;
    layOutRow(t, t.ComputerHand, t.ComputerCount, kComputerRowTop);
}

void RemoveFromPlayerHand(Table& t, int id) {
    removeFrom(t.PlayerHand, t.PlayerCount, id);
}

void RemoveFromComputerHand(Table& t, int id) {
    removeFrom(t.ComputerHand, t.ComputerCount, id);
}

void ShowComputerHand(Table& t, bool faceUp) {
    for (int i = 1; i <= t.ComputerCount; ++i)
        t.Cards[t.ComputerHand[i]].State = faceUp ? ctFront : ctBack;
}

void PushPile(Table& t, TCardSuit suit, int value) {
    assert(value >= 1 && value <= 13);
    if (t.PileShown < 3) {
        CardSlot& shown = t.PileCards[++t.PileShown];
        shown.Suit = suit;
        shown.Value = value;
        shown.Visible = true;
        return;
    }
    // Goes upward so that each slot is read before it is overwritten: 5, 9, 2 followed by a King
    // becomes 9, 2, King.
    for (int i = 1; i <= 2; ++i) {
        t.PileCards[i].Suit = t.PileCards[i + 1].Suit;
        t.PileCards[i].Value = t.PileCards[i + 1].Value;
    }
    t.PileCards[3].Suit = suit;
    t.PileCards[3].Value = value;
}

void ApplyBackStyle(Table& t) {
    if (validDesign(t.BackStyle)) t.ui.DeckStackBackStyle = t.BackStyle;
    for (int id = 1; id <= kCardCount; ++id)
        setBackDesign(t.Cards[id], t.BackStyle);
}

std::vector<int> personsRowOnScreen(const Table& t) {
    std::vector<int> ids;
    for (int i = 1; i <= t.PlayerCount; ++i)
        ids.push_back(t.PlayerHand[std::size_t(i)]);
    // Since layOutRow puts the newest card leftmost, a freshly laid hand 5, 9, 12 comes out as 12,
    // 9, 5.
    std::stable_sort(ids.begin(), ids.end(),
                     [&t](int a, int b) { return t.Cards[a].Left < t.Cards[b].Left; });
    return ids;
}
