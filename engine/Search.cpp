#include "Search.h"

#include "ComputerRules.h"
#include "FastRandom.h"
#include "GameOdds.h"
#include "RoundEnd.h"
#include "SearchServices.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <optional>

namespace {

int handCount(const Table& t, Side side) {
    return side == Side::Person ? t.PlayerCount : t.ComputerCount;
}

// What the end of a play-out is worth to me: my chance of the game from the
// scores it leaves.
struct Judge {
    Side me;
    const GameOdds* odds; // none: by the room each side has left
    int limit;
    double roomPower;

    double operator()(std::int64_t player, std::int64_t computer) const {
        return odds ? odds->chance(player, computer, me)
                    : gameChance(player, computer, limit, me, roomPower);
    }
};

// The round ends as out lays its last card: the other side counts its hand.
double roundOver(const Table& t, Side out, const Judge& judge) {
    std::int64_t player = t.PlayerScore, computer = t.ComputerScore;
    if (out == Side::Person)
        computer += handPoints(t, t.ComputerHand, t.ComputerCount);
    else
        player += handPoints(t, t.PlayerHand, t.PlayerCount);
    return judge(player, computer);
}

// Makes move, or judges the round if the move ends it; nullopt while it goes on.
std::optional<double> step(Table& t, SeatMove move, const Judge& judge) {
    const Side mover = sideToMove(t);
    if (move.kind == MoveKind::Lay && handCount(t, mover) == 1) return roundOver(t, mover, judge);
    applyMove(t, move);
    return std::nullopt;
}

// The other side mostly plays by the computer's rules, and now and then lays
// any card that fits, each card as likely: people do not follow one
// rulebook, and a search that expects only the rules would be tuned to the
// one opponent.
SeatMove otherSideChoice(const Table& t, Side side, FastRandom& random, double whim) {
    if (whim > 0 && random.unit() < whim) {
        const auto& hand = side == Side::Person ? t.PlayerHand : t.ComputerHand;
        const int count = handCount(t, side);
        std::array<std::uint8_t, kCardCount> fitting{};
        int n = 0;
        for (int i = 1; i <= count; ++i)
            if (mayLay(t, side, hand[i])) fitting[n++] = hand[i];
        if (n > 0) {
            const std::uint8_t id = fitting[random.below(std::uint32_t(n))];
            const CardSlot& card = t.Cards[id];
            const bool names = card.Value == 1 && count > 1;
            return {MoveKind::Lay, id, names ? TCardSuit(random.below(4)) : card.Suit};
        }
    }
    return ruleChoice(t, side);
}

double playOut(Table& t, const Judge& judge, long& steps, FastRandom& random, double whim) {
    // Rounds end long before this; a stalled one is judged as it stands.
    constexpr int kMostSteps = 300;
    for (int i = 0; i < kMostSteps && t.GameActive; ++i) {
        ++steps;
        const Side side = sideToMove(t);
        const SeatMove move =
            side == judge.me ? ruleChoice(t, side) : otherSideChoice(t, side, random, whim);
        if (auto value = step(t, move, judge)) return *value;
    }
    return judge(t.PlayerScore, t.ComputerScore);
}

class Dealer {
public:
    Dealer(const SeatView& view, const HandClues& clues, const SearchSettings& settings)
        : view_(view), clues_(clues), settings_(settings) {
        for (int i = 0; i < view.hiddenCount; ++i)
            faces_[i] = view.Cards[view.hidden[i]];
        if (settings_.useClues) {
            splitRecycled();
            prepareClues();
        }
    }

    // Gives the hidden slots of t a dealing of the hidden faces.
    void deal(Table& t, FastRandom& random) {
        constexpr int kTries = 24;
        double bestWeight = -1;
        std::array<CardFace, kCardCount> best{};
        for (int attempt = 0; attempt < kTries; ++attempt) {
            shuffle(random);
            const double w = weight();
            if (w > bestWeight) {
                bestWeight = w;
                best = faces_;
            }
            if (w >= 1.0 || random.unit() < w) break;
        }
        for (int i = 0; i < view_.hiddenCount; ++i) {
            CardSlot& c = t.Cards[view_.hidden[i]];
            c.Suit = best[i].Suit;
            c.Value = best[i].Value;
        }
    }

private:
    void shuffle(FastRandom& random) {
        if (!recycledDeck_) {
            shuffleRange(faces_, view_.hiddenCount, random);
            return;
        }
        // The deck takes its cards from the faces seen on the pile; the hand
        // takes the rest of them and every face never seen.
        const int deck = view_.hiddenCount - view_.otherHandCount;
        shuffleRange(seen_, seenCount_, random);
        int at = 0;
        for (int i = 0; i < seenCount_ - deck; ++i)
            faces_[at++] = seen_[i];
        for (int i = 0; i < unseenCount_; ++i)
            faces_[at++] = unseen_[i];
        for (int i = seenCount_ - deck; i < seenCount_; ++i)
            faces_[at++] = seen_[i];
        shuffleRange(faces_, view_.otherHandCount, random);
    }

    static void shuffleRange(std::array<CardFace, kCardCount>& faces, int count,
                             FastRandom& random) {
        for (int i = count - 1; i > 0; --i)
            std::swap(faces[i], faces[random.below(std::uint32_t(i + 1))]);
    }

    // Once the pile has become the deck, the deck holds only faces seen on
    // the pile since the deal, which a side that watched the pile knows.
    void splitRecycled() {
        if (!settings_.countPile || !view_.DeckRecycled || !clues_.pileKnown()) return;
        for (int i = 0; i < view_.hiddenCount; ++i) {
            const CardFace& f = faces_[i];
            if ((clues_.pileFaces() >> faceBit(f.Suit, f.Value)) & 1)
                seen_[seenCount_++] = f;
            else
                unseen_[unseenCount_++] = f;
        }
        // Fewer seen faces than the deck holds: a lay went by unseen, and
        // the deck is dealt as freely as the rest.
        recycledDeck_ = seenCount_ >= view_.hiddenCount - view_.otherHandCount;
    }

    // Each clue as the set of faces that contradict it, so that weighing a
    // dealing costs one pass over the hand and one test per clue.
    void prepareClues() {
        for (int k = 0; k < clues_.count(); ++k) {
            std::uint64_t mask = 0;
            for (int suit = 0; suit < 4; ++suit)
                for (int value = 1; value <= 13; ++value) {
                    const CardFace card{TCardSuit(suit), value};
                    if (fitsClue(clues_[k], card)) mask |= 1ull << faceBit(card.Suit, value);
                }
            clueMasks_[k] = mask;
            clueHeld_[k] = clues_.heldAt(k, view_.otherHandCount);
            const ClueKind kind = clues_[k].kind;
            clueFactor_[k] = kind == ClueKind::NoPlainFit || kind == ClueKind::LongestSuit
                                 ? settings_.aceClueWeight
                             : kind == ClueKind::NoSuitFit || kind == ClueKind::NoHigher
                                 ? settings_.layClueWeight
                                 : settings_.clueWeight;
            // Habits a side has been seen to break count for less and less.
            if (kind != ClueKind::NoFit && kind != ClueKind::NoSeven)
                clueFactor_[k] = 1.0 - (1.0 - clueFactor_[k]) / (1.0 + clues_.habitBreaks());
        }
        for (int suit = 0; suit < 4; ++suit)
            for (int value = 2; value <= 13; ++value)
                suitMasks_[suit] |= 1ull << faceBit(TCardSuit(suit), value);
    }

    bool contradicts(int k, std::uint64_t held) const {
        if (clues_[k].kind != ClueKind::LongestSuit) return held & clueMasks_[k];
        const int named = std::popcount(held & clueMasks_[k]);
        for (std::uint64_t suit : suitMasks_)
            if (std::popcount(held & suit) > named) return true;
        return false;
    }

    double weight() {
        if (!settings_.useClues || clues_.count() == 0) return 1.0;
        std::uint64_t held = 0;
        prefix_[0] = 0;
        for (int i = 0; i < view_.otherHandCount; ++i) {
            held |= 1ull << faceBit(faces_[i].Suit, faces_[i].Value);
            prefix_[i + 1] = held;
        }
        double w = 1.0;
        for (int k = 0; k < clues_.count(); ++k)
            if (contradicts(k, prefix_[clueHeld_[k]])) w *= clueFactor_[k];
        return w;
    }

    const SeatView& view_;
    const HandClues& clues_;
    const SearchSettings& settings_;
    std::array<CardFace, kCardCount> faces_{};
    std::array<std::uint64_t, HandClues::kMostClues> clueMasks_{};
    std::array<int, HandClues::kMostClues> clueHeld_{};
    std::array<double, HandClues::kMostClues> clueFactor_{};
    std::array<std::uint64_t, 4> suitMasks_{};
    std::array<std::uint64_t, kCardCount + 1> prefix_{};
    std::array<CardFace, kCardCount> seen_{}, unseen_{};
    int seenCount_ = 0, unseenCount_ = 0;
    bool recycledDeck_ = false;
};

} // namespace

double gameChance(std::int64_t playerScore, std::int64_t computerScore, int limit, Side side,
                  double power) {
    double personChance;
    if (computerScore > limit)
        personChance = 1.0;
    else if (playerScore > limit)
        personChance = 0.0;
    else {
        // Room left to the limit, to a power (two by default): even early, ten points behind is
        // a real loss; near the end the same ten points decide the game.
        const double personRoom = double(limit - playerScore + 1);
        const double computerRoom = double(limit - computerScore + 1);
        const double person = std::pow(personRoom, power);
        personChance = person / (person + std::pow(computerRoom, power));
    }
    return side == Side::Person ? personChance : 1.0 - personChance;
}

namespace {

SeatMoves candidates(const Table& t, const SearchSettings& settings) {
    const SeatMoves moves = legalMoves(t);
    if (settings.voluntaryDraw) return moves;
    bool lays = false;
    for (const SeatMove& m : moves)
        lays = lays || m.kind == MoveKind::Lay;
    if (!lays) return moves;
    SeatMoves onlyLays;
    for (const SeatMove& m : moves)
        if (m.kind != MoveKind::Draw) onlyLays.add(m);
    return onlyLays;
}

} // namespace

int candidateCount(const SeatView& view, const SearchSettings& settings) {
    SearchServices services(0);
    return candidates(tableFrom(view, services, services, services), settings).count;
}

// A copy of the table costs about as much as a few moves of a play-out.
constexpr long kCopySteps = 4;

namespace {

// Every dealing is played out after each move still in the running, with
// the same generator for the other side's whims, so moves are compared on
// the same cards and the same luck, and the luck cancels. Successive halving:
// the budget is split into rounds, after each the worse half drops out.
int flatChoice(const Table& base, const SeatMoves& moves, Dealer& dealer, const Judge& judge,
               const SearchSettings& settings, FastRandom& rng) {
    std::array<double, 2 * kCardCount> total{};
    std::array<int, 2 * kCardCount> alive{};
    int aliveCount = moves.count;
    for (int i = 0; i < moves.count; ++i)
        alive[i] = i;
    int rounds = 1;
    if (settings.halving)
        for (int n = 2; n < moves.count; n *= 2)
            ++rounds;
    Table dealt = base;
    Table work = base;
    long steps = 0;
    for (int round = 0; round < rounds && steps < settings.mostSteps; ++round) {
        const int roundDeals = settings.halving
                                   ? std::max(1, settings.playouts / rounds / aliveCount)
                                   : settings.playouts;
        // Long rounds (big hands, an empty deck) make long play-outs: the
        // step budget keeps the worst decision short. It is checked between
        // dealings, so the moves alive still share theirs.
        for (int d = 0; d < roundDeals && steps < settings.mostSteps; ++d) {
            dealt = base;
            dealer.deal(dealt, rng);
            const std::uint64_t playSeed = rng.next();
            for (int a = 0; a < aliveCount; ++a) {
                FastRandom play(playSeed);
                work = dealt;
                steps += kCopySteps;
                auto value = step(work, moves.items[alive[a]], judge);
                total[alive[a]] +=
                    value ? *value : playOut(work, judge, steps, play, settings.whim);
            }
        }
        // Every move alive has seen the same deals: the totals compare.
        std::sort(alive.begin(), alive.begin() + aliveCount, [&](int x, int y) {
            return total[x] > total[y] || (total[x] == total[y] && x < y);
        });
        if (round + 1 < rounds) aliveCount = (aliveCount + 1) / 2;
    }
    return alive[0];
}

} // namespace

SeatMove chooseMove(const SeatView& view, const HandClues& clues, const SearchSettings& settings,
                    std::uint64_t seed) {
    // The search's tables answer to the search alone: its own generator, no
    // person, no clock.
    FastRandom rng(seed);
    SearchServices services(rng.next());
    const Table base = tableFrom(view, services, services, services);
    const SeatMoves moves = candidates(base, settings);
    if (moves.count <= 1) return moves.count == 1 ? moves.items[0] : SeatMove{};
    Dealer dealer(view, clues, settings);
    std::optional<GameOdds> odds;
    if (settings.oddsByRounds) odds.emplace(base.GameLimit, base.PlayerScore, base.ComputerScore);
    const Judge judge{view.side, odds ? &*odds : nullptr, base.GameLimit, settings.roomPower};
    return moves.items[flatChoice(base, moves, dealer, judge, settings, rng)];
}
