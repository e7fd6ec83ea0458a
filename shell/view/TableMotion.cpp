/*
 * Turns the difference between two states of the table into card movements. beforeRender has to
 * run while the card widgets still stand where they were last seen; afterRender then compares the
 * new table with the one kept from the previous call and collects trips, through dealTrips for a
 * new deal, or moveTrips and pileTrips otherwise. settle hands the trips to CardMotion and sends
 * the remaining cards to their places. The first table has nothing to be compared with, so it is
 * just marked and remembered.
 */
#include "view/TableMotion.h"

#include "cardctl/CardMotion.h"
#include "cardctl/TCards.h"
#include "common/TableControls.h"
#include "table/CardSets.h"

#include <algorithm>

namespace {

bool shown(const CardSlot& slot) {
    return slot.OnTable && slot.Visible;
}

} // namespace

TableMotion::TableMotion(const TableCards& cards, const TablePlaces& places, CardMotion& motion,
                         QObject* parent)
    : QObject(parent), cards_(cards), places_(places), motion_(motion) {}

QPoint TableMotion::place(const CardSlot& slot) const {
    return places_.toWindow(slot);
}

QPoint TableMotion::deckPlace(const Table& t) const {
    return places_.toWindow(QPoint(kDeckLeft, deckTop(t)));
}

void TableMotion::beforeRender() {
    // The widget's actual position is taken, not its slot's, so a card caught in mid-flight sets
    // off again from where it is.
    for (int id = 1; id <= kCardCount; ++id)
        seen_[std::size_t(id)] = cards_.Cards[std::size_t(id)]->pos();
}

void TableMotion::afterRender(const Table& t) {
    if (!shown_) {
        shown_ = t;
        mark(t);
        return;
    }
    // was refers into shown_, so shown_ must not be overwritten until the trips have been built.
    const Table& was = *shown_;
    const bool dealt = newDeal(was, t);
    std::vector<Trip> trips;
    if (dealt)
        dealTrips(t, trips);
    else
        moveTrips(was, t, trips);
    mark(t);
    settle(t, trips);
    shown_ = t;
}

void TableMotion::dealTrips(const Table& t, std::vector<Trip>& trips) const {
    // As the deal goes: the fourteen cards in turn, then the pile's first card.
    constexpr int kDealt = 15;
    const QPoint deck = deckPlace(t);
    for (int id = 1; id <= 14; ++id) {
        const CardSlot& slot = t.Cards[std::size_t(id)];
        if (!shown(slot)) continue;
        trips.push_back({cards_.Cards[std::size_t(id)], deck, place(slot),
                         CardMotion::dealDelay(id - 1, kDealt), slot.State == ctFront, true});
    }
    if (!shown(t.PileCards[1])) return;
    // The pile is shown by widgets of its own, so this one borrows the back of the card it stands
    // for before it turns over in flight.
    cards_.PileCards[1]->setCardBackStyle(t.Cards[std::size_t(t.TopCard)].CardBackStyle);
    trips.push_back({cards_.PileCards[1], deck, place(t.PileCards[1]),
                     CardMotion::dealDelay(kDealt - 1, kDealt), true, true});
}

void TableMotion::moveTrips(const Table& was, const Table& t, std::vector<Trip>& trips) const {
    // Set differences tell what happened: fresh holds the cards now in a hand that were in none
    // before, laid those new to the pile, and turnedIntoDeck those that left the pile for the
    // deck.
    const CardIds wasHeld = heldIds(was);
    const CardIds fresh = heldIds(t) & ~wasHeld;
    const CardIds wasPile = pileIds(was);
    const CardIds laid = pileIds(t) & ~wasPile;
    const CardIds turnedIntoDeck = wasPile & deckIds(t);
    const QPoint deck = deckPlace(t);

    // Drawn cards leave the deck one after another, in the order drawn.
    int drawnBefore = 0;
    // drawnBefore runs on across both calls: if the player drew two cards and the computer one,
    // they leave after 0, 1 and 2 times kDrawStaggerMs. An id is checked before it indexes the
    // bitset or the cards.
    auto draw = [&](const std::array<std::uint8_t, kCardCount + 1>& hand, int count) {
        for (int i = 1; i <= count; ++i) {
            const int id = hand[std::size_t(i)];
            if (id < 1 || id > kCardCount || !fresh[std::size_t(id)]) continue;
            const CardSlot& slot = t.Cards[std::size_t(id)];
            const CardSlot& before = was.Cards[std::size_t(id)];
            // The deck card was in sight; those under it were not.
            const bool seen = shown(before);
            // A card that was out of sight starts at the deck face down, so it turns if it ends
            // face up; one already in sight turns if its state changed.
            trips.push_back({cards_.Cards[std::size_t(id)], seen ? seen_[std::size_t(id)] : deck,
                             place(slot), drawnBefore++ * kDrawStaggerMs,
                             seen ? before.State != slot.State : slot.State == ctFront, true});
        }
    };
    draw(t.PlayerHand, t.PlayerCount);
    draw(t.ComputerHand, t.ComputerCount);

    for (int id = 1; id <= kCardCount; ++id) {
        const CardSlot& slot = t.Cards[std::size_t(id)];
        const CardSlot& before = was.Cards[std::size_t(id)];
        if (!shown(slot) || fresh[std::size_t(id)]) continue;
        TCards* card = cards_.Cards[std::size_t(id)];
        if (!shown(before)) {
            // The pile's first card back at the deck, turning face down.
            if (turnedIntoDeck[std::size_t(id)] && t.PileShown >= 1)
                trips.push_back({card, place(t.PileCards[std::size_t(t.PileShown)]), place(slot), 0,
                                 true, true});
            // Other cards coming into sight get no trip of their own here; settle puts them in
            // place.
            continue;
        }
        const bool moved = before.Left != slot.Left || before.Top != slot.Top;
        const bool turned = before.State != slot.State;
        if (moved || turned)
            trips.push_back(
                {card, moved ? seen_[std::size_t(id)] : place(slot), place(slot), 0, turned});
    }
    pileTrips(was, t, laid, trips);
}

void TableMotion::pileTrips(const Table& was, const Table& t, const CardIds& laid,
                            std::vector<Trip>& trips) const {
    const int count = int(laid.count());
    if (count == 0 || t.PileShown < 1) return;
    const int shownNow = t.PileShown;
    // With three shown and two laid, first is 2, so slots 2 and 3 are new. With five laid it is
    // held at 1 and the whole display is new.
    const int first = std::max(1, shownNow - count + 1); // the first slot a new card took
    CardIds matched;
    for (int i = first; i <= shownNow; ++i) {
        const CardSlot& slot = t.PileCards[std::size_t(i)];
        // The card laid with this face; an Ace shows the suit it named.
        int id = 0;
        // matched keeps one laid card from serving two slots that show the same face. A slot that
        // finds no card gets no trip.
        for (int c = 1; c <= kCardCount && id == 0; ++c)
            if (laid[std::size_t(c)] && !matched[std::size_t(c)] &&
                t.Cards[std::size_t(c)].Suit == slot.Suit &&
                t.Cards[std::size_t(c)].Value == slot.Value)
                id = c;
        if (id == 0) continue;
        matched.set(std::size_t(id));
        const CardSlot& before = was.Cards[std::size_t(id)];
        const bool seen = shown(before);
        TCards* pileCard = cards_.PileCards[std::size_t(i)];
        pileCard->setCardBackStyle(before.CardBackStyle);
        trips.push_back({pileCard, seen ? seen_[std::size_t(id)] : deckPlace(t), place(slot),
                         (i - first) * kLayStaggerMs, !(seen && before.State == ctFront), true});
    }
    // A full pile display slides over to make room.
    const int shift = was.PileShown + count - shownNow;
    // shift is how many places the older cards gave up. With three shown before, two laid and
    // three shown now it is 2, so the card now in slot 1 slides there from slot 3's place.
    if (shift <= 0) return;
    for (int i = 1; i < first; ++i)
        if (i + shift <= 3 && shown(t.PileCards[std::size_t(i)]))
            trips.push_back({cards_.PileCards[std::size_t(i)],
                             place(t.PileCards[std::size_t(i + shift)]),
                             place(t.PileCards[std::size_t(i)]), 0, false});
}

void TableMotion::mark(const Table& t) {
    recent_.follow(t);
    for (int id = 1; id <= kCardCount; ++id)
        cards_.Cards[std::size_t(id)]->setRecent(recent_.drawn(id));
    for (int i = 1; i <= 3; ++i)
        cards_.PileCards[std::size_t(i)]->setRecent(i == recent_.marks().pileSlot);
}

void TableMotion::resumeMarks(const Table& t, const CardMarks& marks) {
    // The widgets are not touched here; they take up the marks at the next call of mark.
    recent_.resume(t, marks);
}

// The trips set off; every other card stands where the table says, or goes
// on to it if it is already on its way.
void TableMotion::settle(const Table& t, const std::vector<Trip>& trips) {
    std::bitset<kCardCount + 4> travelling; // the 52 cards, then the pile display's 3
    // Pile widgets are recognised by pointer and get 53 to 55; for the others the Tag serves as
    // the card's id, 1 to 52.
    auto index = [this](const TCards* card) {
        for (int i = 1; i <= 3; ++i)
            if (cards_.PileCards[std::size_t(i)] == card) return kCardCount + i;
        return card->Tag;
    };
    // Those that shift set off first, so that each flight, raised as it
    // sets off, passes over them: over the pile's top card sliding aside too.
    for (const bool flights : {false, true})
        for (const Trip& trip : trips) {
            if (trip.flight != flights) continue;
            CardMotion::Options options;
            options.delayMs = trip.delayMs;
            options.turn = trip.turn;
            motion_.move(trip.card, trip.from, trip.to, options);
            travelling.set(std::size_t(index(trip.card)));
        }
    // A card the table hides has its movement ended before it is given its place, so that it does
    // not go on travelling there.
    auto rest = [this](TCards* card, const CardSlot& slot) {
        if (!shown(slot)) motion_.finish(card);
        motion_.retarget(card, place(slot));
    };
    for (int id = 1; id <= kCardCount; ++id)
        if (!travelling[std::size_t(id)])
            rest(cards_.Cards[std::size_t(id)], t.Cards[std::size_t(id)]);
    for (int i = 1; i <= 3; ++i)
        if (!travelling[std::size_t(kCardCount + i)])
            rest(cards_.PileCards[std::size_t(i)], t.PileCards[std::size_t(i)]);
}
