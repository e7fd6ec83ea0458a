#include "ComputerTurn.h"

#include "Decimal.h"
#include "Deck.h"
#include "Layout.h"
#include "RoundEnd.h"

#include <array>

namespace {

const char* suitWord(TCardSuit suit) {
    switch (suit) {
    case csClubs:
        return "Σπαθί.";
    case csDiamonds:
        return "Καρό.";
    case csHearts:
        return "Κούπες.";
    case csSpades:
        return "Μπαστούνι.";
    }
    return "";
}

// The working values of one move; they live only for the tick.
struct Move {
    Table& t;
    int chosen = 0; // position in ComputerHand, 0 while nothing is chosen
    TCardSuit preferred = csHearts;
    int firstAce = 0;

    CardSlot& at(int position) { return t.Cards[t.ComputerHand[position]]; }
    const CardSlot& top() const { return t.Cards[t.TopCard]; }

    int firstPosition(auto&& wanted) {
        for (int i = 1; i <= t.ComputerCount; ++i)
            if (wanted(at(i))) return i;
        return 0;
    }

    void answerChain() {
        if (top().Value != 7 || t.SevenCount == 0) return;
        chosen = firstPosition([](const CardSlot& c) { return c.Value == 7; });
        if (chosen != 0) return;
        // An exhausted deck ends the payment early: the rest is forgiven, and
        // the announcement names the cards actually drawn.
        int drawn = 0;
        while (drawn < t.SevenDraw && DrawCard(t, Side::Computer))
            ++drawn;
        t.ui.Label2 += "Τράβηξα ";
        appendDecimal(t.ui.Label2, drawn);
        t.ui.Label2 += " φύλλα, ";
        t.SevenCount = 0;
        t.SevenDraw = 0;
    }

    void choosePreferredSuit() {
        std::array<int, 4> count{};
        for (int i = 1; i <= t.ComputerCount; ++i)
            if (at(i).Value > 1) ++count[at(i).Suit];
        int best = 0;
        for (TCardSuit suit : {csHearts, csDiamonds, csClubs, csSpades})
            if (count[suit] > best) {
                best = count[suit];
                preferred = suit;
            }
    }

    void sevenOfTopSuit() {
        chosen =
            firstPosition([&](const CardSlot& c) { return c.Value == 7 && c.Suit == top().Suit; });
    }

    void aceToSevensSuit() {
        if (firstAce == 0 || top().Value == 1) return;
        const int seven = firstPosition([](const CardSlot& c) { return c.Value == 7; });
        if (seven == 0) return;
        preferred = at(seven).Suit;
        at(firstAce).Suit = preferred;
        chosen = firstAce;
    }

    void prepareSeven() {
        for (int s = 1; s <= t.ComputerCount && chosen == 0; ++s) {
            if (at(s).Value != 7) continue;
            const TCardSuit sevenSuit = at(s).Suit;
            chosen = firstPosition([&](const CardSlot& c) {
                return c.Value == top().Value && c.Suit == sevenSuit && c.Value > 1;
            });
        }
    }

    void sameSuit() {
        int best = 0;
        for (int i = 1; i <= t.ComputerCount; ++i) {
            const CardSlot& c = at(i);
            if (c.Suit != top().Suit || c.Value == 1) continue;
            if (c.Value == 8) {
                chosen = i;
                return;
            }
            if (c.Value > best) {
                best = c.Value;
                chosen = i;
            }
        }
    }

    void sameValue() {
        chosen = firstPosition(
            [&](const CardSlot& c) { return c.Value == top().Value && c.Value != 1; });
    }

    void anyAce() {
        if (firstAce == 0 || top().Value == 1) return;
        at(firstAce).Suit = preferred;
        chosen = firstAce;
    }

    void drawOne() {
        // Four 8s and one card more are the most a turn can draw while every
        // 8 is drawn once. Beyond that an 8 it laid has come back from the
        // deck, and drawing on would let such a turn go round for ever.
        constexpr int kMostDrawsPerTurn = 5;
        if (t.ComputerTurnDraws >= kMostDrawsPerTurn) return;
        if (!DrawCard(t, Side::Computer)) return;
        ++t.ComputerTurnDraws;
        t.ui.Label2 += "Τράβηξα φύλλο. ";
        CardSlot& drawn = at(t.ComputerCount);
        const bool ace = drawn.Value == 1;
        const bool fits = drawn.Suit == top().Suit || drawn.Value == top().Value || ace;
        if (!fits || (ace && top().Value == 1)) return;
        if (ace) drawn.Suit = preferred;
        chosen = t.ComputerCount;
    }

    void pass() {
        t.ui.Label3 = "Πάσο";
        t.ui.Label3Visible = true;
        t.ui.Label2 += "Πάσο";
        t.PlayersTurn = true;
        assignDecimal(t.ui.poslab1, t.ComputerCount);
    }

    void lay() {
        const int id = t.ComputerHand[chosen];
        CardSlot& card = t.Cards[id];
        std::string& line = t.ui.Label2;
        if (card.Value == 7) {
            ++t.SevenCount;
            t.SevenDraw = 2 * t.SevenCount;
            line += "Τράβα ";
            appendDecimal(line, t.SevenDraw);
            line += " φύλλα!!!";
        }
        PushPile(t, card.Suit, card.Value);
        switch (card.Value) {
        case 1:
            line += "Αλλάζω σε, ";
            line += suitWord(preferred);
            break;
        case 11:
            line += "Ρίχνω Βαλέ";
            break;
        case 12:
            line += "Ρίχνω Ντάμα";
            break;
        case 13:
            line += "Ρίχνω Ρήγα";
            break;
        default:
            line += "Ρίχνω ";
            appendDecimal(line, card.Value);
            line += ".";
        }
        card.Visible = false;
        t.TopCard = id;
        if (card.Value != 8) t.PlayersTurn = true;
        if (t.ComputerCount == 2 && card.Value != 8) {
            t.ui.Label3 = "Κάρτα μία!";
            t.ui.Label3Visible = true;
        }
        RemoveFromComputerHand(t, id);
        assignDecimal(t.ui.poslab1, t.ComputerCount);
        RefillEmptyDeck(t);
        if (t.ComputerCount == 0) EndRoundComputerOut(t);
    }
};

} // namespace

void Timer1Timer(Table& t) {
    ++t.SecondsPlayed;
    if (!t.GameActive || t.PlayersTurn) return;

    // The longest announcement (a chain paid, one more card drawn and a 7
    // laid) is under 100 bytes: with room for it a move never allocates.
    t.ui.Label2.clear();
    t.ui.Label2.reserve(128);
    t.ui.Timer1Enabled = false;
    Move move{t};
    move.answerChain();
    move.choosePreferredSuit();
    move.firstAce = move.firstPosition([](const CardSlot& c) { return c.Value == 1; });

    // The order of the rules is the computer's whole strategy. Against a
    // person close to going out it first tries to make them draw.
    auto tryRule = [&](void (Move::*rule)()) {
        if (move.chosen == 0) (move.*rule)();
    };
    if (t.PlayerCount < 3) {
        tryRule(&Move::sevenOfTopSuit);
        tryRule(&Move::aceToSevensSuit);
        tryRule(&Move::prepareSeven);
    }
    tryRule(&Move::sameSuit);
    tryRule(&Move::sameValue);
    tryRule(&Move::anyAce);
    tryRule(&Move::drawOne);
    if (move.chosen == 0)
        move.pass();
    else
        move.lay();

    if (t.PlayersTurn) {
        std::string& status = t.ui.Labelst;
        status.clear();
        status += "Παίζει ";
        status += t.ArticleLetter;
        status += " ";
        status += t.PlayerName;
        status += ".";
    }
    if (t.GameActive) t.ui.Timer1Enabled = true;
}
