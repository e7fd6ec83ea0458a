#pragma once
// What the other side's moves said about its hand. A side that draws or
// passes while holding a card it could lay is rare for a careful player and
// common enough for a person; so is one that spends an Ace while an ordinary
// card would do, or names a suit it is short of. A clue only makes such
// hands less likely, never impossible; cards it drew afterwards owe it nothing.
#include "SeatView.h"
#include "table/RecordBytes.h"

#include <array>
#include <cstdint>

enum class ClueKind : std::uint8_t {
    NoFit,       // drew or passed: held nothing that fits the top card then
    NoSeven,     // paid a chain: held no 7
    NoPlainFit,  // laid an Ace: held no other card that fits the top card then
    LongestSuit, // named suit with an Ace: held no more of another suit (Aces aside)
    NoSuitFit,   // changed suit by value: held no other card of the top suit (Aces aside)
    NoHigher,    // followed suit: held no 8 of it and nothing higher (Aces aside)
};

struct HandClue {
    ClueKind kind = ClueKind::NoFit;
    TCardSuit suit = csClubs; // the top card then; LongestSuit: the suit named
    int value = 0;
    int receivedBefore = 0; // cards the other side had received this round by then
};

class HandClues {
public:
    // A very long round gives more; the early clues suffice.
    static constexpr int kMostClues = 256;

    // Called with the side's view after every move of either side (a click,
    // a tick); a view equal to the last one teaches nothing.
    void observe(const SeatView& view);

    int count() const { return count_; }
    const HandClue& operator[](int i) const { return clues_[i]; }
    // Cards the other side received this round, dealt ones included.
    int received() const { return received_; }

    // How many of a hand of n cards (in order of arrival) were held when clue i
    // was given: the latest arrivals may have come after it.
    int heldAt(int i, int handCount) const;

    // Lays that broke a habit an earlier lay or Ace had shown (a card laid
    // that, by that habit, would have gone first), kept across rounds: the
    // more a side is seen to play against its habits, the less they tell.
    int habitBreaks() const { return habitBreaks_; }

    // Faces seen on the pile this round, one bit per face (suit * 13 + value
    // - 1), Aces by their own suit. Once the pile has become the deck, the
    // deck holds none but these; known only when the round was seen from
    // its deal.
    bool pileKnown() const { return pileKnown_; }
    std::uint64_t pileFaces() const { return pileFaces_; }

    // All that was learnt, for a game kept across a restart. restore takes
    // everything or, when the bytes are not a record of clues, nothing.
    void save(RecordWriter& out) const;
    bool restore(RecordReader& in);
    // What was seen on the pile, kept apart: records written before it was
    // kept end without it, and restore leaves the pile unknown.
    void savePile(RecordWriter& out) const;
    bool restorePile(RecordReader& in);

private:
    void forget();
    void add(ClueKind kind, const CardFace& top, int receivedBefore);
    void checkHabits(const CardFace& laid, int receivedNow);

    std::array<HandClue, kMostClues> clues_{};
    int count_ = 0;
    int received_ = 0;
    int habitBreaks_ = 0;
    std::uint64_t pileFaces_ = 0;
    bool pileKnown_ = false;
    bool started_ = false;
    // The last view's public facts that the next one is compared against.
    Side side_ = Side::Computer;
    bool active_ = false, personToMove_ = false;
    std::int64_t playerScore_ = 0, computerScore_ = 0;
    int otherCount_ = 0, top_ = 0, sevenCount_ = 0, sevenDraw_ = 0;
    CardFace topFace_{};
};

// Does the clue speak of a habit (which card a side chose to lay) that a lay
// can be seen to break, rather than of what it could lay?
bool isHabit(ClueKind kind);

// Is a card of this face one the clue speaks against holding? (LongestSuit:
// one of the suit named, which the hand should hold most of.)
bool fitsClue(const HandClue& clue, const CardFace& card);

inline int faceBit(TCardSuit suit, int value) {
    return suit * 13 + value - 1;
}
