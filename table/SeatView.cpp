/*
 * Turns a table into the view one side gets of it, and a view back into a table that moves can be
 * tried on. The first direction copies the true faces, gathers the ids the side cannot see, then
 * replaces their faces with the same set in sorted order. The second therefore yields a table
 * whose hidden faces are that sorted arrangement, not the real deal.
 */
#include "SeatView.h"

#include <algorithm>

namespace {

void listDeck(const Table& t, SeatView& view) {
    forEachDeckCard(t, [&view](int id) { view.hidden[view.hiddenCount++] = std::uint8_t(id); });
}

// Copies entries 1..count only, so leftovers past the count in the table's hand stay 0 in the view
// and cannot make two equal positions compare unequal.
void copyHand(const SeatView::Ids& from, int count, SeatView::Ids& to) {
    std::copy(from.begin() + 1, from.begin() + 1 + count, to.begin() + 1);
}

} // namespace

SeatView seeFrom(const Table& t, Side side) {
    SeatView view;
    view.side = side;
    for (int id = 1; id <= kCardCount; ++id)
        view.Cards[id] = {t.Cards[id].Suit, t.Cards[id].Value};
    copyHand(t.PlayerHand, t.PlayerCount, view.PlayerHand);
    copyHand(t.ComputerHand, t.ComputerCount, view.ComputerHand);
    view.PlayerCount = t.PlayerCount;
    view.ComputerCount = t.ComputerCount;
    view.TopCard = t.TopCard;
    view.NextDraw = t.NextDraw;
    view.DeckRecycled = t.DeckRecycled;
    // An old list left in a table whose deck is not recycled would otherwise show up in the
    // comparison of views.
    if (t.DeckRecycled) {
        view.DeckList = t.DeckList;
        view.DeckListPos = t.DeckListPos;
        view.DeckListCount = t.DeckListCount;
    }
    view.PlayerStarts = t.PlayerStarts;
    view.PlayersTurn = t.PlayersTurn;
    view.HasDrawn = t.HasDrawn;
    view.SevenCount = t.SevenCount;
    view.SevenDraw = t.SevenDraw;
    view.ComputerTurnDraws = t.ComputerTurnDraws;
    view.ComputerHasDrawn = t.ComputerHasDrawn;
    view.ChosenSuit = t.ChosenSuit;
    view.AceOwnSuit = t.AceOwnSuit;
    view.GameActive = t.GameActive;
    view.GameLimit = t.GameLimit;
    view.PlayerScore = t.PlayerScore;
    view.ComputerScore = t.ComputerScore;

    const bool person = side == Side::Person;
    const auto& other = person ? t.ComputerHand : t.PlayerHand;
    view.otherHandCount = person ? t.ComputerCount : t.PlayerCount;
    // The other hand must go in before listDeck appends the deck: the first otherHandCount entries
    // of hidden are that hand.
    for (int i = 1; i <= view.otherHandCount; ++i)
        view.hidden[view.hiddenCount++] = other[i];
    listDeck(t, view);

    std::array<int, kCardCount> faces{};
    for (int i = 0; i < view.hiddenCount; ++i) {
        const CardFace& c = view.Cards[view.hidden[i]];
        // Value stays below 16, so the code can be undone: suit 2 with value 11 gives 43, and 43 /
        // 16 = 2, 43 % 16 = 11.
        faces[i] = c.Suit * 16 + c.Value;
    }
    // All faces are collected before any is written back; sorting wipes out which slot held which.
    std::sort(faces.begin(), faces.begin() + view.hiddenCount);
    for (int i = 0; i < view.hiddenCount; ++i)
        view.Cards[view.hidden[i]] = {TCardSuit(faces[i] / 16), faces[i] % 16};
    return view;
}

// The table keeps pointers to the three services, so they must outlive it.
Table tableFrom(const SeatView& view, Prompts& prompts, RandomSource& random, Clock& clock) {
    Table t{prompts, random, clock};
    for (int id = 1; id <= kCardCount; ++id) {
        t.Cards[id].Suit = view.Cards[id].Suit;
        t.Cards[id].Value = view.Cards[id].Value;
    }
    t.PlayerHand = view.PlayerHand;
    t.ComputerHand = view.ComputerHand;
    t.PlayerCount = view.PlayerCount;
    t.ComputerCount = view.ComputerCount;
    t.TopCard = view.TopCard;
    t.NextDraw = view.NextDraw;
    t.DeckRecycled = view.DeckRecycled;
    t.DeckList = view.DeckList;
    t.DeckListPos = view.DeckListPos;
    t.DeckListCount = view.DeckListCount;
    t.PlayerStarts = view.PlayerStarts;
    t.PlayersTurn = view.PlayersTurn;
    t.HasDrawn = view.HasDrawn;
    t.SevenCount = view.SevenCount;
    t.SevenDraw = view.SevenDraw;
    t.ComputerTurnDraws = view.ComputerTurnDraws;
    t.ComputerHasDrawn = view.ComputerHasDrawn;
    t.ChosenSuit = view.ChosenSuit;
    t.AceOwnSuit = view.AceOwnSuit;
    t.GameActive = view.GameActive;
    t.GameLimit = view.GameLimit;
    t.PlayerScore = view.PlayerScore;
    t.ComputerScore = view.ComputerScore;
    // A new Table starts with kStartPrompt here.
    t.ui.Label2.clear();
    return t;
}
