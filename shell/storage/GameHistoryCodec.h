#pragma once
// The history of games as bytes: CSV in UTF-8 with a header line, so that a
// person can read it and a spreadsheet open it, and so that the history
// file and its export are one and the same. Qt-free.
//
// One line per game, newest last. Past kHistoryGames the oldest games are
// summed, one line per player and opponent, so the file stays bounded while
// the totals and the date they count from stay true.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::size_t kHistoryGames = 10000;

struct PlayedGame {
    std::string id;    // 32 hex digits, drawn when the game ended
    std::string ended; // UTC, "2027-01-04T11:38:52Z"
    std::string player;
    bool strongOpponent = false;
    int limit = 0;
    bool playerWon = false;
    std::int64_t playerPoints = 0, computerPoints = 0;
    int rounds = 0;
    std::int32_t seconds = 0;
    int hints = 0;
    bool operator==(const PlayedGame&) const = default;
};

// Games summed when the history outgrew its bound: one player, one opponent.
struct EarlierGames {
    std::string player;
    bool strongOpponent = false;
    std::string from, to; // when the first and the last of them ended
    int games = 0, won = 0;
    std::int64_t playerPoints = 0, computerPoints = 0;
    std::int64_t rounds = 0, seconds = 0, hints = 0;
    // Of the player's games summed, whichever the opponent: the longest
    // runs, and the newest of them won (positive) or lost (negative) in a
    // row, which the games kept go on from.
    int longestWon = 0, longestLost = 0, lastRun = 0;
    bool operator==(const EarlierGames&) const = default;
};

struct GameHistory {
    std::vector<EarlierGames> earlier;
    std::vector<PlayedGame> games; // oldest first
    bool operator==(const GameHistory&) const = default;
};

// The words of the file, which a person sees in a spreadsheet.
inline constexpr std::string_view kNormalOpponentWord = "Κανονικός";
inline constexpr std::string_view kStrongOpponentWord = "Δυνατός";

std::string encodeHistory(const GameHistory& history);
// nullopt unless the bytes are a whole history this program wrote: its
// header, every line whole and in range.
std::optional<GameHistory> decodeHistory(std::string_view bytes);

// The game's line alone (as the record of a game on its way carries it),
// and back; nullopt for anything but one whole game line.
std::string encodeGameLine(const PlayedGame& game);
std::optional<PlayedGame> decodeGameLine(std::string_view line);
// Game lines one after another, as the record of a game's end carries them.
std::optional<std::vector<PlayedGame>> decodeGameLines(std::string_view lines);

bool holdsGame(const GameHistory& history, std::string_view id);
// Adds the game unless its id is there already; then sums the oldest games
// beyond keep. True when the game was added.
bool addGame(GameHistory& history, PlayedGame game, std::size_t keep = kHistoryGames);
