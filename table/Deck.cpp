#include "Deck.h"

#include "AceSuit.h"
#include "Layout.h"
#include "Random.h"

#include <algorithm>
#include <string>

namespace {

bool inHand(const std::array<std::uint8_t, kCardCount + 1>& hand, int count, int id) {
    return std::find(hand.begin() + 1, hand.begin() + 1 + count, id) != hand.begin() + 1 + count;
}

// A card that may go back into the deck: not in a hand and not the card the
// pile shows (the pile would otherwise still show a card someone holds).
bool isFree(const Table& t, int id) {
    return id != t.TopCard && !inHand(t.PlayerHand, t.PlayerCount, id) &&
           !inHand(t.ComputerHand, t.ComputerCount, id);
}

void putAtDeckPlace(Table& t, CardSlot& card) {
    card.Left = kDeckLeft;
    card.Top = deckTop(t);
    card.State = ctBack;
}

void takeFromDeckList(Table& t) {
    t.NextDraw = t.DeckList[t.DeckListPos++];
    t.Cards[t.NextDraw].Visible = true;
}

} // namespace

// Fisher-Yates over the faces: the last slot not yet settled takes the face
// of a slot drawn from those not yet settled, itself included, so any face
// is as likely in any slot whatever order the last deal left.
void ShuffleDeck(Table& t) {
    t.random->seed(t.clock->millisecondsOfDay());
    for (int last = kCardCount; last >= 2; --last) {
        const auto other = 1 + uniformBelow(*t.random, std::uint32_t(last));
        CardSlot& settled = t.Cards[last];
        CardSlot& drawn = t.Cards[other];
        std::swap(settled.Suit, drawn.Suit);
        std::swap(settled.Value, drawn.Value);
    }
}

void DealRound(Table& t) {
    t.ui.Label3Visible = false;
    t.DeckRecycled = false;
    for (int id = 1; id <= kCardCount; ++id)
        RestoreOwnSuit(t, id);
    ShuffleDeck(t);
    if (t.BackStyle >= 1 && t.BackStyle <= 13) t.ui.DeckStackBackStyle = t.BackStyle;

    // Descending ids: a card given its place later is drawn on top, so in an
    // overlapping row the lower ids cover the higher ones.
    for (int id = kCardCount; id >= 1; --id) {
        CardSlot& card = t.Cards[id];
        putAtDeckPlace(t, card);
        card.Visible = false;
        card.OnTable = true;
        setBackDesign(card, t.BackStyle);
    }
    t.PlayerCount = 0;
    t.ComputerCount = 0;
    t.ComputerHasDrawn = false;

    if (t.PlayerStarts) {
        t.PlayersTurn = true;
        t.ui.Label2 = "Παίζεις";
        t.ui.Labelst = "Παίζει " + t.ArticleLetter + " " + t.PlayerName + ".";
    } else {
        t.PlayersTurn = false;
        t.ui.Labelst = "Παίζει ο Υπολογιστής.";
    }

    // Odd ids to the side that moves second, even ids to the side that leads.
    for (int id = 1; id <= 14; ++id) {
        CardSlot& card = t.Cards[id];
        card.Visible = true;
        const bool toPerson = (id % 2 == 0) == t.PlayerStarts;
        if (toPerson) {
            t.PlayerHand[t.PlayerCount + 1] = static_cast<std::uint8_t>(id);
            card.State = ctFront;
            AddToPlayerHand(t);
        } else {
            t.ComputerHand[t.ComputerCount + 1] = static_cast<std::uint8_t>(id);
            card.State = t.CheatOn ? ctFront : ctBack;
            AddToComputerHand(t);
        }
    }

    t.TopCard = 15;
    t.NextDraw = 16;
    t.Cards[16].Visible = true;

    t.PileCards[1].Suit = t.Cards[15].Suit;
    t.PileCards[1].Value = t.Cards[15].Value;
    t.PileCards[1].Left = t.PileX;
    t.PileCards[1].Visible = true;
    for (int i = 2; i <= 3; ++i) {
        t.PileCards[i].Left = t.PileX + 23 * (i - 1);
        t.PileCards[i].Visible = false;
    }
    t.PileShown = 1;

    t.ui.poslab1 = std::to_string(t.ComputerCount);
    t.ui.poslab2 = std::to_string(t.PlayerCount);
}

bool DrawCard(Table& t, Side side) {
    if (t.NextDraw == 0) return false;
    const int id = t.NextDraw;
    CardSlot& card = t.Cards[id];
    if (side == Side::Person) {
        card.State = ctFront;
        t.PlayerHand[t.PlayerCount + 1] = static_cast<std::uint8_t>(id);
        AddToPlayerHand(t);
    } else {
        card.State = t.CheatOn ? ctFront : ctBack;
        t.ComputerHand[t.ComputerCount + 1] = static_cast<std::uint8_t>(id);
        AddToComputerHand(t);
    }
    AdvanceDeck(t);
    return true;
}

void AdvanceDeck(Table& t) {
    if (!t.DeckRecycled && t.NextDraw < kCardCount) {
        ++t.NextDraw;
        t.Cards[t.NextDraw].Visible = true;
        return;
    }
    // The fresh deck is spent, or the recycled one is: build the draw order
    // again from the cards nobody holds. If there are none, the deck place
    // stays empty (NextDraw 0) and draws take nothing until a lay frees a card
    // (RefillEmptyDeck).
    if (!t.DeckRecycled || t.DeckListPos > t.DeckListCount) {
        t.DeckRecycled = true;
        RecycleDeck(t);
    }
    if (t.DeckListPos > t.DeckListCount) {
        t.NextDraw = 0;
        return;
    }
    takeFromDeckList(t);
}

void RecycleDeck(Table& t) {
    t.DeckListCount = 0;
    for (int id = 1; id <= kCardCount; ++id) {
        if (!isFree(t, id)) continue;
        t.DeckList[++t.DeckListCount] = static_cast<std::uint8_t>(id);
        RestoreOwnSuit(t, id);
        CardSlot& card = t.Cards[id];
        putAtDeckPlace(t, card);
        card.Visible = false;
    }
    t.DeckListPos = 1;
}

void RefillEmptyDeck(Table& t) {
    if (t.NextDraw != 0) return;
    t.DeckRecycled = true;
    RecycleDeck(t);
    if (t.DeckListPos <= t.DeckListCount) takeFromDeckList(t);
}
