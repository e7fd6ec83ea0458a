#pragma once
// The strong player's choice: determinised Monte Carlo search. Each play-out
// deals the cards the side cannot see at random (hands that the other side's
// draws, passes and lays speak against are dealt less often, and a deck made
// of the pile gets only faces seen on the pile), makes one of the
// side's moves, and plays the round to its end by the computer's rules for
// both sides (the other side now and then laying any card that fits). The end is judged by the
// game, not the round: by the chance of the game the scores leave (GameOdds), so the same
// points weigh more when they bring a side near the limit.
#include "HandClues.h"
#include "Seat.h"
#include "SeatView.h"

#include <cstdint>

struct SearchSettings {
    int playouts = 3000;
    // Steps of all play-outs together at most: bounds the time of a decision
    // whatever the position, and as a count, not a clock, it replays.
    long mostSteps = 250'000;
    // How much less often a hand is dealt for each clue it contradicts.
    double clueWeight = 0.2;
    // The same for what an Ace said: a weaker sign, since a side may spend
    // an Ace to change the suit on purpose.
    double aceClueWeight = 0.5;
    // And for which ordinary card it laid: following suit when it could,
    // the highest of the suit first. Habits, not rules: each habit the side
    // is seen to break brings these two weights nearer to 1.
    double layClueWeight = 0.2;
    bool useClues = true;
    // Whether a deck made of the pile is dealt only the faces seen on the
    // pile; off, the earlier search, kept to measure against.
    bool countPile = true;
    // Drawing while a card could be laid: a legal move, but measured to cost
    // games, since a play-out cannot value the card it brings; the search
    // draws only when it has nothing to lay.
    bool voluntaryDraw = false;
    // How often the other side, in a play-out, lays a random fitting card
    // instead of the computer's rules' choice.
    double whim = 0.25;
    // The game's chance from the scores worked back from the limit round by
    // round; off, by the room each side has left to the limit, to the power
    // below, the earlier measure kept to compare with.
    bool oddsByRounds = true;
    double roomPower = 2.0;
    // Successive halving: the play-outs are spread over rounds, after each the
    // worse half of the moves drops out. Without it every move gets all of
    // playouts, a plain flat search kept to measure against.
    bool halving = true;
};

// The move for view.side, which must be the side to play in a running game.
SeatMove chooseMove(const SeatView& view, const HandClues& clues, const SearchSettings& settings,
                    std::uint64_t seed);

// The moves chooseMove weighs; with one or none it returns at once.
int candidateCount(const SeatView& view, const SearchSettings& settings);

// The chance that side wins the game from these scores, as the search counts
// it: certain past the limit, else by how much room each side has left.
double gameChance(std::int64_t playerScore, std::int64_t computerScore, int limit, Side side,
                  double power);
