/*
 * Picks the next move for one seat without changing the table. ruleChoice wraps that seat's hand
 * and both card counts in a Rules view, then asks its finders in a fixed order, and the first to
 * return a position decides the card. Positions start at 1, so 0 means nothing was found. A call
 * yields a single move; after a draw or a paid chain the caller applies it and asks again.
 */
#include "ComputerRules.h"

#include "ComputerTurn.h"

#include <array>

namespace {

struct Rules {
    const Table& t;
    const std::array<std::uint8_t, kCardCount + 1>& hand;
    int count;
    int otherCount;

    const CardSlot& at(int position) const { return t.Cards[hand[position]]; }
    const CardSlot& top() const { return t.Cards[t.TopCard]; }

    int firstPosition(auto&& wanted) const {
        for (int i = 1; i <= count; ++i)
            if (wanted(at(i))) return i;
        return 0;
    }

    SeatMove lay(int position, TCardSuit aceSuit) const {
        const CardSlot& card = at(position);
        return {MoveKind::Lay, hand[position], card.Value == 1 ? aceSuit : card.Suit};
    }

    // The suit an Ace names: the one the hand holds most of. Counted only
    // when an Ace is laid, since play-outs ask the rules at every move.
    TCardSuit preferredSuit() const {
        std::array<int, 4> tally{};
        for (int i = 1; i <= count; ++i)
            if (at(i).Value > 1) ++tally[at(i).Suit];
        int best = 0;
        TCardSuit preferred = csHearts;
        // Only a strictly larger tally replaces the choice, so a tie goes to the suit earlier in
        // this list: two clubs and two spades give clubs. A hand of nothing but Aces leaves
        // hearts.
        for (TCardSuit suit : {csHearts, csDiamonds, csClubs, csSpades})
            if (tally[suit] > best) {
                best = tally[suit];
                preferred = suit;
            }
        return preferred;
    }

    SeatMove layNamingPreferred(int position) const {
        // Hearts is a filler here: lay ignores the named suit unless the card is an Ace.
        return lay(position, at(position).Value == 1 ? preferredSuit() : csHearts);
    }

    // Against a side close to going out: first try to make it draw.
    int sevenOfTopSuit() const {
        return firstPosition(
            [&](const CardSlot& c) { return c.Value == 7 && c.Suit == top().Suit; });
    }

    // Picks the first Ace and names the suit of the first 7 held, so that the 7 fits the pile
    // afterwards. Leaves suit untouched when it returns 0.
    int aceToSevensSuit(TCardSuit& suit) const {
        const int firstAce = firstAcePosition();
        if (firstAce == 0 || top().Value == 1) return 0;
        const int seven = firstPosition([](const CardSlot& c) { return c.Value == 7; });
        if (seven == 0) return 0;
        suit = at(seven).Suit;
        return firstAce;
    }

    // Looks for a card of the top's value in the suit of a held 7. On a 9 of hearts, with the 7
    // and 9 of clubs in hand, it picks the 9 of clubs, which the 7 can then follow.
    int prepareSeven() const {
        for (int s = 1; s <= count; ++s) {
            if (at(s).Value != 7) continue;
            const TCardSuit sevenSuit = at(s).Suit;
            const int chosen = firstPosition([&](const CardSlot& c) {
                return c.Value == top().Value && c.Suit == sevenSuit && c.Value > 1;
            });
            if (chosen != 0) return chosen;
        }
        return 0;
    }

    int sameSuit() const {
        int best = 0;
        int chosen = 0;
        for (int i = 1; i <= count; ++i) {
            const CardSlot& c = at(i);
            if (c.Suit != top().Suit || c.Value == 1) continue;
            // An 8 keeps the turn, so it goes before any higher card.
            if (c.Value == 8) return i;
            if (c.Value > best) {
                best = c.Value;
                chosen = i;
            }
        }
        return chosen;
    }

    int sameValue() const {
        return firstPosition(
            [&](const CardSlot& c) { return c.Value == top().Value && c.Value != 1; });
    }

    int firstAcePosition() const {
        return firstPosition([](const CardSlot& c) { return c.Value == 1; });
    }

    int anyAce() const { return top().Value != 1 ? firstAcePosition() : 0; }

    // Having drawn, the rules lay the drawn card if it fits, else pass.
    SeatMove afterDraw() const {
        // DrawCard writes the new card one past the old count, so it is now the last one.
        const CardSlot& drawn = at(count);
        const bool ace = drawn.Value == 1;
        const bool fits = drawn.Suit == top().Suit || drawn.Value == top().Value || ace;
        if (!fits || (ace && top().Value == 1)) return {MoveKind::Pass};
        return layNamingPreferred(count);
    }
};

} // namespace

SeatMove ruleChoice(const Table& t, Side side) {
    const bool person = side == Side::Person;
    Rules rules{t, person ? t.PlayerHand : t.ComputerHand, person ? t.PlayerCount : t.ComputerCount,
                person ? t.ComputerCount : t.PlayerCount};
    if (rules.top().Value == 7 && t.SevenCount > 0) {
        // The person's seat may answer with a 7 only while the debt is still two cards per 7, such
        // as 4 for two sevens.
        const bool mayAnswer = !person || t.SevenDraw == 2 * t.SevenCount;
        const int seven =
            mayAnswer ? rules.firstPosition([](const CardSlot& c) { return c.Value == 7; }) : 0;
        if (seven != 0) return rules.lay(seven, csHearts);
        return {MoveKind::PayChain};
    }
    const bool drawn = person ? t.HasDrawn : t.ComputerHasDrawn;
    if (drawn) return rules.afterDraw();

    if (rules.otherCount < 3) {
        if (int p = rules.sevenOfTopSuit()) return rules.layNamingPreferred(p);
        TCardSuit suit = csHearts;
        if (int p = rules.aceToSevensSuit(suit)) return rules.lay(p, suit);
        if (int p = rules.prepareSeven()) return rules.layNamingPreferred(p);
    }
    if (int p = rules.sameSuit()) return rules.layNamingPreferred(p);
    if (int p = rules.sameValue()) return rules.layNamingPreferred(p);
    if (int p = rules.anyAce()) return rules.layNamingPreferred(p);
    const bool mayDraw = person ? t.NextDraw != 0 : ComputerMayDraw(t);
    if (mayDraw) return {MoveKind::Draw};
    return {MoveKind::Pass};
}
