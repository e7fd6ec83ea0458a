/*
 * Turns a game history into one player's statistics without keeping state between calls. figuresOf
 * first adds the sums of earlier games, then walks the kept games one by one, carrying the current
 * run across from the one to the other. Months, the best game and the moving share come from the
 * kept games alone. The walk expects games oldest first, and playersOf reads the same list
 * backwards to put the newest player first.
 */
#include "dialogs/HistoryFigures.h"

#include <algorithm>

namespace {

void count(WonLost& results, bool won) {
    (won ? results.won : results.lost) += 1;
}

std::vector<std::pair<int, double>> movingShare(const std::vector<bool>& won) {
    std::vector<std::pair<int, double>> share;
    const std::size_t n = won.size();
    if (n == 0) return share;
    // Every game's point when few, else every step-th and the last.
    const std::size_t step =
        std::max<std::size_t>(1, (n + kMostSharePoints - 1) / kMostSharePoints);
    int inWindow = 0;
    for (std::size_t i = 0; i < n; ++i) {
        inWindow += won[i] ? 1 : 0;
        // From the 21st game on, the one leaving the window is taken off: at i = 20 it is index 0,
        // leaving 1 to 20. This must come before the skip below, or games without a point would be
        // missing from the count.
        if (i >= std::size_t(kShareWindow) && won[i - kShareWindow]) --inWindow;
        // The step is rounded up: 400 games give 1, 401 give 2, and 1000 give 3, with points at
        // games 1, 4, 7 and so on to 1000.
        if (i % step != 0 && i + 1 != n) continue;
        const std::size_t games = std::min<std::size_t>(i + 1, kShareWindow);
        share.emplace_back(int(i + 1), 100.0 * inWindow / double(games));
    }
    return share;
}

} // namespace

PlayerFigures figuresOf(const GameHistory& history, std::string_view player) {
    PlayerFigures f;
    // The games kept go on from the run the summed ones ended with.
    int run = 0;
    std::vector<bool> won;
    for (const EarlierGames& sum : history.earlier) {
        if (sum.player != player) continue;
        const WonLost results{sum.won, sum.games - sum.won};
        (sum.strongOpponent ? f.strong : f.normal).won += results.won;
        (sum.strongOpponent ? f.strong : f.normal).lost += results.lost;
        f.results.won += results.won;
        f.results.lost += results.lost;
        f.rounds += sum.rounds;
        f.pointsInHand += sum.playerPoints;
        f.longestWon = std::max(f.longestWon, sum.longestWon);
        f.longestLost = std::max(f.longestLost, sum.longestLost);
        // Text order is time order as long as the stamps are year first and of fixed width.
        if (f.from.empty() || sum.from < f.from) f.from = sum.from;
        run = sum.lastRun;
    }
    for (const PlayedGame& game : history.games) {
        if (game.player != player) continue;
        won.push_back(game.playerWon);
        count(f.results, game.playerWon);
        count(game.strongOpponent ? f.strong : f.normal, game.playerWon);
        f.rounds += game.rounds;
        f.pointsInHand += game.playerPoints;
        if (f.from.empty() || game.ended < f.from) f.from = game.ended;
        // A win after a run of -3 starts again at 1, after 2 it makes 3; a loss after 2 gives -1.
        run = game.playerWon ? std::max(run, 0) + 1 : std::min(run, 0) - 1;
        f.longestWon = std::max(f.longestWon, run);
        f.longestLost = std::max(f.longestLost, -run);
        const std::string month = game.ended.substr(0, 7);
        if (f.months.empty() || f.months.back().month != month) {
            // The file is in the order the games ended in, give or take a
            // clock set back: a month seen before is found again.
            auto seen = std::find_if(f.months.begin(), f.months.end(),
                                     [&](const MonthResults& m) { return m.month == month; });
            if (seen == f.months.end()) {
                f.months.push_back({month, {}});
                seen = f.months.end() - 1;
            }
            count(seen->results, game.playerWon);
        } else {
            count(f.months.back().results, game.playerWon);
        }
        if (game.playerWon) {
            const std::int64_t margin = game.computerPoints - game.playerPoints;
            // The margin is the computer's points less the player's: 120 against 45 gives 75. An
            // equal margin keeps the earlier game.
            if (!f.best || margin > f.best->computerPoints - f.best->playerPoints) f.best = game;
        }
    }
    f.currentStreak = run;
    std::sort(f.months.begin(), f.months.end(),
              [](const MonthResults& a, const MonthResults& b) { return a.month < b.month; });
    f.share = movingShare(won);
    return f;
}

std::vector<std::string> playersOf(const GameHistory& history) {
    std::vector<std::string> players;
    for (auto game = history.games.rbegin(); game != history.games.rend(); ++game)
        if (std::find(players.begin(), players.end(), game->player) == players.end())
            players.push_back(game->player);
    for (const EarlierGames& sum : history.earlier)
        if (std::find(players.begin(), players.end(), sum.player) == players.end())
            players.push_back(sum.player);
    return players;
}
