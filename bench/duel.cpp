// Whole games between two players, headless, to measure strength: each deal
// is played once with the person's seat leading and once with the computer's
// (optionally also with the seats swapped), at limit 100.
//
//   duel <player in the computer's seat> <player in the person's seat>
//        [deals] [first deal] [threads] [swap]
//
// A player is "rules" (the computer's own rules), "random" (any fitting card
// of its hand, each card as likely, an Ace naming a random suit; else a draw,
// the drawn card laid if it fits, else a pass), "mc:N" (a flat Monte-Carlo
// search: N play-outs for every legal move, the unseen cards dealt uniformly,
// both sides playing by the computer's rules), "strong:N" (the search with N
// play-outs per decision), "today" (the strong search's settings before it
// counted the pile and judged play-outs by the game's odds) or "oracle:N" (the same
// search shown every card, to measure the headroom). After "strong:N" come,
// in any order:
//   ":sS" at most S play-out steps;  ":nopile" a deck made of the pile dealt
//   any hidden face;  ":qX" the other side strays with chance X
//   in play-outs;  ":draw" may draw with a card to lay;  ":blind" no clues;
//   ":wX" the weight of a draw's or pass's clue;  ":aX" of what an Ace said;
//   ":lX" of which ordinary card was laid;  ":byroom" the game's chance by
//   the room each side has left to the limit, and ":rX" that room's power;
//   ":xhand" shown the other hand but not the deck, to measure what reading
//   that hand could be worth at most.
// Prints games and rounds won by the first player with 95% intervals, mean penalty
// points per round for each side, and the first player's time per decision when it searches
// (processor time of its thread, over the decisions with more than one move to weigh).
#include "ComputerRules.h"
#include "ComputerTick.h"
#include "ComputerTurn.h"
#include "Deck.h"
#include "Layout.h"
#include "Match.h"
#include "Prompts.h"
#include "Random.h"
#include "Search.h"
#include "Seat.h"
#include "SeatView.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

std::uint64_t mix(std::uint64_t a, std::uint64_t b) {
    std::uint64_t z = a * 0x9E3779B97F4A7C15ull + b + 0x632BE59BD9B4E019ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

double threadMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

struct CountingPrompts final : Prompts {
    long rounds = 0;
    void showMessage(std::string_view text) override {
        if (text.starts_with("Σκορ:\n")) ++rounds;
    }
    std::optional<TCardSuit> chooseSuit() override { return std::nullopt; }
};

// Every deal of a game takes its shuffle from (deal, round): both leads of a
// deal see the same cards round after round, Aces' suits aside.
struct DealClock final : Clock {
    std::uint64_t deal = 0;
    std::uint32_t calls = 0;
    std::uint32_t millisecondsOfDay() override {
        return std::uint32_t(mix(deal, calls++) % 86'400'000u);
    }
};

struct Contender {
    enum Kind { Rules, Random, Strong } kind = Rules;
    SearchSettings settings;
    bool oracle = false; // sees every card: a measure of the headroom, not a player
    bool handOracle = false; // sees the other hand, not the deck: what reading it could be worth
};

Contender parsePlayer(const std::string& text) {
    Contender p;
    if (text == "rules") return p;
    if (text == "random") {
        p.kind = Contender::Random;
        return p;
    }
    if (text.starts_with("strong")) {
        p.kind = Contender::Strong;
        const auto colon = text.find(':');
        if (colon != std::string::npos) p.settings.playouts = std::atoi(text.c_str() + colon + 1);
        if (text.find(":blind") != std::string::npos) p.settings.useClues = false;
        if (text.find(":nopile") != std::string::npos) p.settings.countPile = false;
        if (text.find(":nodraw") != std::string::npos) p.settings.voluntaryDraw = false;
        if (text.find(":draw") != std::string::npos) p.settings.voluntaryDraw = true;
        if (text.find(":byroom") != std::string::npos) p.settings.oddsByRounds = false;
        if (text.find(":xhand") != std::string::npos) p.handOracle = true;
        // A number after a tag (":w0.1"), or nothing when the tag is absent.
        auto after = [&](const char* tag) -> std::optional<double> {
            const auto at = text.find(tag);
            if (at == std::string::npos) return std::nullopt;
            return std::atof(text.c_str() + at + std::strlen(tag));
        };
        if (auto v = after(":s")) p.settings.mostSteps = long(*v);
        if (auto v = after(":q")) p.settings.whim = *v;
        if (auto v = after(":w")) p.settings.clueWeight = *v;
        if (auto v = after(":a")) p.settings.aceClueWeight = *v;
        if (auto v = after(":l")) p.settings.layClueWeight = *v;
        if (auto v = after(":r")) p.settings.roomPower = *v;
        return p;
    }
    if (text.starts_with("mc")) {
        p.kind = Contender::Strong;
        const auto colon = text.find(':');
        p.settings.playouts =
            colon != std::string::npos ? std::atoi(text.c_str() + colon + 1) : 1000;
        p.settings.halving = false;
        p.settings.useClues = false;
        p.settings.whim = 0;
        p.settings.voluntaryDraw = true;
        p.settings.oddsByRounds = false;
        p.settings.mostSteps = std::numeric_limits<long>::max();
        return p;
    }
    if (text == "today") {
        // The strong computer's settings before the deck made of the pile
        // was counted and play-outs were judged by the game's odds.
        p.kind = Contender::Strong;
        p.settings.playouts = 3000;
        p.settings.mostSteps = 250'000;
        p.settings.countPile = false;
        p.settings.oddsByRounds = false;
        return p;
    }
    if (text.starts_with("oracle")) {
        p.kind = Contender::Strong;
        p.oracle = true;
        const auto colon = text.find(':');
        if (colon != std::string::npos) p.settings.playouts = std::atoi(text.c_str() + colon + 1);
        return p;
    }
    std::fprintf(stderr, "unknown player %s\n", text.c_str());
    std::exit(2);
}

struct Player {
    Contender contender;
    Side side;
    HandClues clues;
    std::uint64_t seed = 0;
    std::uint64_t decisions = 0;
    std::vector<double>* times = nullptr;

    void observe(const Table& t) {
        if (contender.kind == Contender::Strong) clues.observe(seeFrom(t, side));
    }

    SeatMove choose(const Table& t) {
        switch (contender.kind) {
        case Contender::Rules:
            return ruleChoice(t, side);
        case Contender::Random: {
            // legalMoves lists the lays first, an Ace once for each suit it
            // may name: pick the card, then one of its moves.
            const SeatMoves moves = legalMoves(t);
            std::array<int, kCardCount> first{}, options{};
            int fitting = 0;
            for (int i = 0; i < moves.count; ++i) {
                if (moves.items[i].kind != MoveKind::Lay) continue;
                if (fitting > 0 && moves.items[first[fitting - 1]].card == moves.items[i].card) {
                    ++options[fitting - 1];
                    continue;
                }
                first[fitting] = i;
                options[fitting++] = 1;
            }
            if (fitting == 0) return moves.items[moves.count - 1];
            const std::uint64_t draw = mix(seed, ++decisions);
            const int k = int(draw % std::uint64_t(fitting));
            return moves.items[first[k] + int((draw >> 32) % std::uint64_t(options[k]))];
        }
        case Contender::Strong: {
            // Time on this thread's clock: what one core spends, whatever
            // else the machine is running.
            const double started = threadMilliseconds();
            SeatView view = seeFrom(t, side);
            if (contender.oracle || contender.handOracle) {
                for (int id = 1; id <= kCardCount; ++id)
                    view.Cards[id] = {t.Cards[id].Suit, t.Cards[id].Value};
                // Shown the other hand only, the search still deals the deck
                // at random from its faces: it shuffles whatever stays hidden.
                const int shown = contender.oracle ? view.hiddenCount : view.otherHandCount;
                std::copy(view.hidden.begin() + shown, view.hidden.begin() + view.hiddenCount,
                          view.hidden.begin());
                view.hiddenCount -= shown;
                if (contender.handOracle) view.otherHandCount = 0;
            }
            const SeatMove m = chooseMove(view, clues, contender.settings, mix(seed, ++decisions));
            const double ms = threadMilliseconds() - started;
            // Only decisions the search weighed count; one move worth
            // weighing returns at once.
            if (times && candidateCount(view, contender.settings) > 1) times->push_back(ms);
            if (ms > 30 && std::getenv("DUEL_SLOW"))
                std::fprintf(stderr, "slow %.1f ms: moves %d, hand %d/%d, hidden %d, clues %d\n",
                             ms, legalMoves(t).count, t.ComputerCount, t.PlayerCount,
                             view.hiddenCount, clues.count());
            return m;
        }
        }
        return {};
    }
};

struct Tally {
    long games = 0, firstWon = 0, rounds = 0, roundsFirstWon = 0;
    long pointsFirst = 0, pointsSecond = 0; // penalty points taken
    long violations = 0;
    std::vector<double> times;

    void add(const Tally& o) {
        games += o.games;
        firstWon += o.firstWon;
        rounds += o.rounds;
        roundsFirstWon += o.roundsFirstWon;
        pointsFirst += o.pointsFirst;
        pointsSecond += o.pointsSecond;
        violations += o.violations;
        times.insert(times.end(), o.times.begin(), o.times.end());
    }
};

// One game; first sits in firstSide.
void playGame(const Contender& first, const Contender& second, Side firstSide, bool personLeads,
              std::uint64_t deal, Tally& tally) {
    CountingPrompts prompts;
    DealClock clock;
    clock.deal = deal;
    MersenneSource random;
    Table t{prompts, random, clock};
    CreateCardControls(t);
    fileName(t, "Νίκος");
    const auto arrangement = t.Cards;
    StartGame(t);
    if (!personLeads) {
        t.Cards = arrangement;
        clock.calls = 0;
        t.PlayerStarts = false;
        DealRound(t);
    }
    const Side secondSide = firstSide == Side::Person ? Side::Computer : Side::Person;
    Player a;
    a.contender = first;
    a.side = firstSide;
    Player b;
    b.contender = second;
    b.side = secondSide;
    a.seed = mix(deal, 11 + personLeads + 2 * (firstSide == Side::Person));
    b.seed = mix(deal, 17 + personLeads + 2 * (firstSide == Side::Person));
    a.times = &tally.times;
    auto seat = [&](Side s) -> Player& { return s == firstSide ? a : b; };
    auto observeAll = [&] {
        a.observe(t);
        b.observe(t);
    };
    observeAll();
    std::int64_t personScore = 0, computerScore = 0;
    long roundsBefore = prompts.rounds;
    constexpr long kMostMoves = 200'000;
    for (long moves = 0; t.GameActive; ++moves) {
        if (moves > kMostMoves) {
            ++tally.violations;
            return;
        }
        if (t.PlayersTurn) {
            Player& p = seat(Side::Person);
            applyMove(t, p.choose(t));
        } else {
            Player& p = seat(Side::Computer);
            if (p.contender.kind == Contender::Rules) {
                Timer1Timer(t);
            } else {
                ++t.SecondsPlayed;
                ComputerTurnBegin(t);
                const long before = prompts.rounds;
                for (;;) {
                    const SeatMove m = p.choose(t);
                    applyMove(t, m);
                    if (m.kind == MoveKind::Lay || m.kind == MoveKind::Pass ||
                        prompts.rounds != before || !t.GameActive)
                        break;
                }
                ComputerTurnEnd(t);
            }
        }
        if (prompts.rounds != roundsBefore || !t.GameActive) {
            // A round ended: who went out, and the points each side took.
            const std::int64_t dp = t.PlayerScore - personScore;
            const std::int64_t dc = t.ComputerScore - computerScore;
            ++tally.rounds;
            const bool firstOut = (firstSide == Side::Person ? dc : dp) > 0;
            tally.roundsFirstWon += firstOut;
            tally.pointsFirst += firstSide == Side::Person ? dp : dc;
            tally.pointsSecond += firstSide == Side::Person ? dc : dp;
            personScore = t.PlayerScore;
            computerScore = t.ComputerScore;
            roundsBefore = prompts.rounds;
        }
        observeAll();
    }
    ++tally.games;
    const bool personWon = t.ComputerScore > t.GameLimit;
    tally.firstWon += personWon == (firstSide == Side::Person);
}

void interval(long wins, long n, double& low, double& high) {
    // Wilson score interval at 95%.
    const double z = 1.96, p = n ? double(wins) / n : 0;
    const double centre = (p + z * z / (2 * n)) / (1 + z * z / n);
    const double half = z * std::sqrt(p * (1 - p) / n + z * z / (4.0 * n * n)) / (1 + z * z / n);
    low = 100 * (centre - half);
    high = 100 * (centre + half);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr,
                     "duel <computer seat> <person seat> [deals] [first] [threads] [swap]\n");
        return 2;
    }
    const Contender first = parsePlayer(argv[1]);
    const Contender second = parsePlayer(argv[2]);
    const long deals = argc > 3 ? std::atol(argv[3]) : 500;
    const long firstDeal = argc > 4 ? std::atol(argv[4]) : 1;
    const int threads = argc > 5 ? std::atoi(argv[5]) : 2;
    const bool swap = argc > 6 && std::string(argv[6]) == "swap";

    std::vector<Tally> tallies(threads);
    std::vector<std::thread> workers;
    const auto started = std::chrono::steady_clock::now();
    for (int w = 0; w < threads; ++w)
        workers.emplace_back([&, w] {
            for (long d = firstDeal + w; d < firstDeal + deals; d += threads)
                for (bool personLeads : {true, false}) {
                    playGame(first, second, Side::Computer, personLeads, std::uint64_t(d),
                             tallies[w]);
                    if (swap)
                        playGame(first, second, Side::Person, personLeads, std::uint64_t(d),
                                 tallies[w]);
                }
        });
    for (auto& w : workers)
        w.join();
    Tally all;
    for (auto& t : tallies)
        all.add(t);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    double low, high;
    interval(all.firstWon, all.games, low, high);
    std::printf("%s (computer's seat%s) vs %s\n", argv[1], swap ? " and swapped" : "", argv[2]);
    std::printf("games %ld: first won %.1f%% [%.1f, %.1f]\n", all.games,
                100.0 * all.firstWon / all.games, low, high);
    interval(all.roundsFirstWon, all.rounds, low, high);
    std::printf("rounds %ld: first won %.1f%% [%.1f, %.1f]\n", all.rounds,
                100.0 * all.roundsFirstWon / all.rounds, low, high);
    std::printf("penalty points per round: first %.2f, second %.2f\n",
                double(all.pointsFirst) / all.rounds, double(all.pointsSecond) / all.rounds);
    if (!all.times.empty()) {
        std::sort(all.times.begin(), all.times.end());
        const auto at = [&](double q) {
            return all.times[std::size_t(q * (all.times.size() - 1))];
        };
        std::printf("searched decisions %zu: median %.2f ms, p99 %.2f ms, max %.2f ms\n",
                    all.times.size(), at(0.5), at(0.99), all.times.back());
    }
    std::printf("endless games %ld, wall %.1f s\n", all.violations, seconds);
    return all.violations == 0 ? 0 : 1;
}
