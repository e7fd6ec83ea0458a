/*
 * Turns a game history into CSV text and back, and refuses text that departs from the layout it
 * writes. On the way out, fieldsOf spreads a record over a fixed array of columns, and putLine and
 * putField add separators, guards and quotes. On the way in, takeLine cuts one line into the same
 * kind of array and moves a caller's offset past it, then gameOf or earlierOf checks and converts
 * the fields. Column order is thus a contract between both fieldsOf overloads and both readers.
 * addGame changes a history in memory, where sumOldest folds the oldest games into rows per player
 * and opponent.
 */
#include "storage/GameHistoryCodec.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>
#include <map>
#include <tuple>
#include <utility>

namespace {

// A spreadsheet opens UTF-8 without asking when the file starts so.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// decodeHistory compares this byte for byte, so changing a single word makes files already written
// unreadable. The number of names here must stay equal to kColumns.
constexpr std::string_view kHeader =
    "Κωδικός,Τέλος,Παίκτης,Αντίπαλος,Όριο,Αποτέλεσμα,Πόντοι παίκτη,Πόντοι υπολογιστή,"
    "Γύροι,Δευτερόλεπτα,Συμβουλές,Παιχνίδια,Νίκες,Μεγαλύτερο σερί νικών,"
    "Μεγαλύτερο σερί ηττών,Τελευταίο σερί,Από";
constexpr std::size_t kColumns = 17;
// Stands in the id column to mark a row of sums. It cannot be mistaken for a game, whose id must
// be 32 hex digits.
constexpr std::string_view kEarlierWord = "Παλαιότερα";
constexpr std::string_view kWonWord = "Νίκη";
constexpr std::string_view kLostWord = "Ήττα";

using Fields = std::array<std::string, kColumns>;

// A field a spreadsheet would take for a formula is written after an
// apostrophe, as spreadsheets themselves do; so is one that starts with an
// apostrophe, so that reading takes exactly one away.
bool needsGuard(std::string_view text) {
    if (text.empty() || std::string_view("=+-@\t\r'").find(text.front()) == std::string_view::npos)
        return false;
    // A number of ours, a run lost, stays a number.
    const bool negativeNumber = text.size() > 1 && text.front() == '-' &&
                                text.find_first_not_of("0123456789", 1) == std::string_view::npos;
    // So "-12" stays bare, while "-" alone, "-1x" and "=A1" get the apostrophe.
    return !negativeNumber;
}

// The guard goes on before the quotes, so a reader must unquote first and then drop the
// apostrophe. The name =a,b is written as "'=a,b" with the quotes, because the comma forces them.
void putField(std::string& out, std::string_view text) {
    std::string guarded;
    if (needsGuard(text)) {
        guarded = "'";
        guarded += text;
        // text now views guarded, which therefore has to live until the function returns.
        text = guarded;
    }
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
        out += text;
        return;
    }
    out += '"';
    for (const char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

void putLine(std::string& out, const Fields& fields) {
    for (std::size_t i = 0; i < kColumns; ++i) {
        if (i) out += ',';
        putField(out, fields[i]);
    }
    out += "\r\n";
}

// Reads one line of fields from at into fields (their room reused from
// line to line: ten thousand lines are read at every game's end); false for
// anything but a whole line of exactly kColumns fields ending in a line break.
bool takeLine(std::string_view bytes, std::size_t& at, Fields& fields) {
    // On success at stands just past the line break, ready for the next line. On failure at and
    // fields are left partly advanced, so callers give up on the whole input.
    for (std::size_t column = 0; column < kColumns; ++column) {
        std::string& field = fields[column];
        field.clear();
        if (at < bytes.size() && bytes[at] == '"') {
            // A doubled quote stands for one quote, and a single one closes the field. For "a""b"
            // the first pass appends a, sees two quotes and adds one, and the second pass appends
            // b and stops, giving a"b.
            for (++at;;) {
                const std::size_t quote = bytes.find('"', at);
                if (quote == std::string_view::npos) return false; // cut short
                field.append(bytes.substr(at, quote - at));
                at = quote + 1;
                if (at >= bytes.size() || bytes[at] != '"') break;
                field += '"';
                ++at;
            }
        } else {
            // A quote inside a field is written only inside quotes.
            const std::size_t end = bytes.find_first_of(",\r\n\"", at);
            if (end == std::string_view::npos || bytes[end] == '"') return false;
            field.append(bytes.substr(at, end - at));
            at = end;
        }
        // Applies to quoted and bare fields alike. A name that really starts with an apostrophe
        // was written with two, so one remains.
        if (!field.empty() && field.front() == '\'') field.erase(field.begin());
        if (at >= bytes.size()) return false; // cut short
        const char c = bytes[at++];
        if (c == ',') continue;
        if (c == '\r') {
            if (at >= bytes.size() || bytes[at] != '\n') return false;
            ++at;
        } else if (c != '\n') {
            return false; // text after a closing quote
        }
        // A line break is accepted only after the last column, so a short line fails here. A comma
        // after the last column ends the loop instead and fails below.
        return column + 1 == kColumns;
    }
    return false; // more fields than columns
}

// The value and both bounds must have the same type for Number to be deduced, which is why callers
// write std::int64_t(0) for the wide fields.
template <typename Number>
bool number(const std::string& text, Number& value, Number low, Number high) {
    const char* end = text.data() + text.size();
    // from_chars takes no leading space or plus sign and reports overflow as an error. Comparing
    // stop with end refuses trailing text such as "12x".
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return !text.empty() && error == std::errc() && stop == end && value >= low && value <= high;
}

// Checks only the shape, not whether the month or hour exists. The fixed width matters elsewhere:
// sumOldest compares these texts as strings to find the earlier and the later.
bool instant(std::string_view text) {
    // 2027-01-04T11:38:52Z
    constexpr std::string_view shape = "dddd-dd-ddTdd:dd:ddZ";
    if (text.size() != shape.size()) return false;
    for (std::size_t i = 0; i < shape.size(); ++i)
        if (shape[i] == 'd' ? (text[i] < '0' || text[i] > '9') : text[i] != shape[i]) return false;
    return true;
}

bool hexId(std::string_view text) {
    return text.size() == 32 && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

std::optional<bool> opponentOf(std::string_view word) {
    if (word == kNormalOpponentWord) return false;
    if (word == kStrongOpponentWord) return true;
    return std::nullopt;
}

constexpr std::int64_t kMostPoints = std::int64_t(1) << 40;
constexpr int kMostCount = 1 << 30;

Fields fieldsOf(const PlayedGame& game) {
    return {game.id,
            game.ended,
            game.player,
            std::string(game.strongOpponent ? kStrongOpponentWord : kNormalOpponentWord),
            std::to_string(game.limit),
            std::string(game.playerWon ? kWonWord : kLostWord),
            std::to_string(game.playerPoints),
            std::to_string(game.computerPoints),
            std::to_string(game.rounds),
            std::to_string(game.seconds),
            std::to_string(game.hints),
            {},
            {},
            {},
            {},
            {},
            {}};
}

// The second column holds the end of the newest game summed and the last column that of the
// oldest. Limit and result stay empty, since a row may cover games with different ones, and
// earlierOf insists on that.
Fields fieldsOf(const EarlierGames& sum) {
    return {std::string(kEarlierWord),
            sum.to,
            sum.player,
            std::string(sum.strongOpponent ? kStrongOpponentWord : kNormalOpponentWord),
            {},
            {},
            std::to_string(sum.playerPoints),
            std::to_string(sum.computerPoints),
            std::to_string(sum.rounds),
            std::to_string(sum.seconds),
            std::to_string(sum.hints),
            std::to_string(sum.games),
            std::to_string(sum.won),
            std::to_string(sum.longestWon),
            std::to_string(sum.longestLost),
            std::to_string(sum.lastRun),
            sum.from};
}

std::optional<PlayedGame> gameOf(const Fields& f) {
    PlayedGame game;
    game.id = f[0];
    game.ended = f[1];
    game.player = f[2];
    const std::optional<bool> strong = opponentOf(f[3]);
    // The six columns from index 11 on belong to sums alone, so a game line with anything in them
    // is refused.
    const bool shaped =
        hexId(game.id) && instant(game.ended) && !game.player.empty() && strong &&
        (f[5] == kWonWord || f[5] == kLostWord) &&
        std::all_of(f.begin() + 11, f.end(), [](const std::string& s) { return s.empty(); });
    if (!shaped) return std::nullopt;
    game.strongOpponent = *strong;
    game.playerWon = f[5] == kWonWord;
    if (!number(f[4], game.limit, 1, kMostCount) ||
        !number(f[6], game.playerPoints, std::int64_t(0), kMostPoints) ||
        !number(f[7], game.computerPoints, std::int64_t(0), kMostPoints) ||
        !number(f[8], game.rounds, 0, kMostCount) ||
        !number(f[9], game.seconds, 0, std::numeric_limits<std::int32_t>::max()) ||
        !number(f[10], game.hints, 0, kMostCount))
        return std::nullopt;
    return game;
}

std::optional<EarlierGames> earlierOf(const Fields& f) {
    EarlierGames sum;
    sum.to = f[1];
    sum.player = f[2];
    sum.from = f[16];
    const std::optional<bool> strong = opponentOf(f[3]);
    if (f[0] != kEarlierWord || !instant(sum.to) || !instant(sum.from) || sum.player.empty() ||
        !strong || !f[4].empty() || !f[5].empty())
        return std::nullopt;
    sum.strongOpponent = *strong;
    // Leaves headroom for adding to sums that were read. Ten thousand games of at most 2^40 points
    // each add less than 2^54, far below what remains above this bound of about 2^61.
    constexpr std::int64_t most = std::numeric_limits<std::int64_t>::max() / 4;
    // The order of these checks matters: games must be read before it can bound won, and both
    // longest runs before they can bound lastRun. With longest runs of 4 won and 2 lost, lastRun
    // may be from -2 to 4.
    if (!number(f[6], sum.playerPoints, std::int64_t(0), most) ||
        !number(f[7], sum.computerPoints, std::int64_t(0), most) ||
        !number(f[8], sum.rounds, std::int64_t(0), most) ||
        !number(f[9], sum.seconds, std::int64_t(0), most) ||
        !number(f[10], sum.hints, std::int64_t(0), most) ||
        !number(f[11], sum.games, 1, kMostCount) || !number(f[12], sum.won, 0, sum.games) ||
        // The runs are the player's over both opponents, not this row's.
        !number(f[13], sum.longestWon, 0, kMostCount) ||
        !number(f[14], sum.longestLost, 0, kMostCount) ||
        !number(f[15], sum.lastRun, -sum.longestLost, sum.longestWon))
        return std::nullopt;
    return sum;
}

// Folds the oldest games into the sums, per player and opponent; a
// player's longest runs are of the games summed, over both opponents.
void sumOldest(GameHistory& history, std::size_t count) {
    // Maps player and opponent to an index into history.earlier rather than a pointer, because
    // push_back below may move the rows. count must not exceed the number of games.
    std::map<std::pair<std::string, bool>, std::size_t> rowOf;
    for (std::size_t i = 0; i < history.earlier.size(); ++i)
        rowOf[{history.earlier[i].player, history.earlier[i].strongOpponent}] = i;
    struct Run {
        int run = 0, longestWon = 0, longestLost = 0;
    };
    // Runs are kept per player only. Rows of one player written by this function carry equal runs,
    // so it makes no difference which of them is taken last.
    std::map<std::string, Run> runs;
    for (const EarlierGames& sum : history.earlier)
        runs[sum.player] = {sum.lastRun, sum.longestWon, sum.longestLost};
    for (std::size_t i = 0; i < count; ++i) {
        const PlayedGame& game = history.games[i];
        // The index offered is the one a new row will get from the push_back below. If the key is
        // there already, try_emplace leaves its index alone.
        auto [found, added] =
            rowOf.try_emplace({game.player, game.strongOpponent}, history.earlier.size());
        if (added) {
            EarlierGames fresh;
            fresh.player = game.player;
            fresh.strongOpponent = game.strongOpponent;
            fresh.from = game.ended;
            history.earlier.push_back(fresh);
        }
        EarlierGames& sum = history.earlier[found->second];
        // Times of this fixed form sort as text in time order. A fresh row has an empty to, which
        // sorts before any time, so the first game sets it.
        sum.from = std::min(sum.from, game.ended);
        sum.to = std::max(sum.to, game.ended);
        sum.games += 1;
        sum.won += game.playerWon ? 1 : 0;
        sum.playerPoints += game.playerPoints;
        sum.computerPoints += game.computerPoints;
        sum.rounds += game.rounds;
        sum.seconds += game.seconds;
        sum.hints += game.hints;
        Run& run = runs[game.player];
        // A change of result restarts the run at 1 or -1. From 3, a loss gives min(3, 0) - 1 = -1,
        // a second loss -2, and a win then max(-2, 0) + 1 = 1. This holds only when games are
        // taken oldest first.
        run.run = game.playerWon ? std::max(run.run, 0) + 1 : std::min(run.run, 0) - 1;
        run.longestWon = std::max(run.longestWon, run.run);
        run.longestLost = std::max(run.longestLost, -run.run);
    }
    // Both rows of a player are refreshed, even one that gained no game in this fold, so that they
    // go on agreeing.
    for (EarlierGames& sum : history.earlier) {
        const auto run = runs.find(sum.player);
        if (run == runs.end()) continue;
        sum.longestWon = run->second.longestWon;
        sum.longestLost = run->second.longestLost;
        sum.lastRun = run->second.run;
    }
    history.games.erase(history.games.begin(), history.games.begin() + std::ptrdiff_t(count));
}

} // namespace

std::string encodeHistory(const GameHistory& history) {
    std::string out(kByteOrderMark);
    // A rough guess of 128 bytes a line to spare reallocations; longer lines still fit, as the
    // string grows.
    out.reserve(out.size() + 128 * (history.games.size() + history.earlier.size() + 2));
    out += kHeader;
    out += "\r\n";
    for (const EarlierGames& sum : history.earlier)
        putLine(out, fieldsOf(sum));
    for (const PlayedGame& game : history.games)
        putLine(out, fieldsOf(game));
    return out;
}

std::optional<GameHistory> decodeHistory(std::string_view bytes) {
    // The mark is optional and either line ending is accepted, so a file saved again without them
    // still reads. A header with no lines after it gives an empty history.
    if (bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark)
        bytes.remove_prefix(kByteOrderMark.size());
    if (bytes.substr(0, kHeader.size()) != kHeader) return std::nullopt;
    std::size_t at = kHeader.size();
    if (bytes.substr(at, 2) == "\r\n")
        at += 2;
    else if (bytes.substr(at, 1) == "\n")
        at += 1;
    else
        return std::nullopt;
    GameHistory history;
    Fields fields;
    while (at < bytes.size()) {
        if (!takeLine(bytes, at, fields)) return std::nullopt;
        if (fields[0] == kEarlierWord) {
            // The sums come before every game.
            const std::optional<EarlierGames> sum = earlierOf(fields);
            // One bad line refuses the whole history rather than being skipped, so a caller never
            // goes on with part of the games.
            if (!sum || !history.games.empty()) return std::nullopt;
            history.earlier.push_back(*sum);
        } else {
            std::optional<PlayedGame> game = gameOf(fields);
            if (!game) return std::nullopt;
            history.games.push_back(std::move(*game));
        }
    }
    return history;
}

std::string encodeGameLine(const PlayedGame& game) {
    std::string out;
    putLine(out, fieldsOf(game));
    return out;
}

std::optional<PlayedGame> decodeGameLine(std::string_view line) {
    std::size_t at = 0;
    Fields fields;
    // Anything left after the first line break, even a second good line, is refused.
    if (!takeLine(line, at, fields) || at != line.size()) return std::nullopt;
    return gameOf(fields);
}

// Empty input gives an empty list, not nullopt, so callers who need a game must check for that
// too.
std::optional<std::vector<PlayedGame>> decodeGameLines(std::string_view lines) {
    std::vector<PlayedGame> games;
    std::size_t at = 0;
    Fields fields;
    while (at < lines.size()) {
        if (!takeLine(lines, at, fields)) return std::nullopt;
        std::optional<PlayedGame> game = gameOf(fields);
        if (!game) return std::nullopt;
        games.push_back(std::move(*game));
    }
    return games;
}

// Sums keep no ids, so only games still listed one by one can be matched.
bool holdsGame(const GameHistory& history, std::string_view id) {
    // The newest are the likeliest.
    return std::any_of(history.games.rbegin(), history.games.rend(),
                       [id](const PlayedGame& game) { return game.id == id; });
}

bool addGame(GameHistory& history, PlayedGame game, std::size_t keep) {
    if (holdsGame(history, game.id)) return false;
    history.games.push_back(std::move(game));
    // With 10001 games and a keep of 10000, one game is folded. This runs only after an addition,
    // so a duplicate leaves the history untouched.
    if (history.games.size() > keep) sumOldest(history, history.games.size() - keep);
    return true;
}
