// The history of games: its bytes, its bound, and a file that cannot be
// read or written, which is set aside or told and never waited on.
#include "ProgramProcess.h"
#include "storage/GameHistory.h"
#include "storage/SafeFiles.h"
#include "storage/SettingsFile.h"
#include "table/Random.h"
#include "testsupport/ScriptedPrompts.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Builds a made-up game wholly from its number, so a test can call game(2) again and compare it
// with what was read back. The number in 32 hex digits is the id, which needs the 33rd char for
// the closing zero. It also sets the time: 41 gives 2026-01-02T10:00:41Z, the day being 1 + 41 /
// 40 % 28.
PlayedGame game(int number, std::string player = "Νίκος", bool won = true, bool strong = false) {
    PlayedGame g;
    char id[33];
    std::snprintf(id, sizeof id, "%032x", number);
    g.id = id;
    char ended[32];
    std::snprintf(ended, sizeof ended, "2026-%02d-%02dT10:00:%02dZ", 1 + number / 1000 % 12,
                  1 + number / 40 % 28, number % 60);
    g.ended = ended;
    g.player = std::move(player);
    g.strongOpponent = strong;
    g.limit = 100;
    g.playerWon = won;
    // The loser is the one whose points pass the limit of 100: a win is 40 to 101, a loss 104 to
    // 60.
    g.playerPoints = won ? 40 : 104;
    g.computerPoints = won ? 101 : 60;
    g.rounds = 5;
    g.seconds = 300;
    g.hints = number % 3;
    return g;
}

// Names with a comma, quotes or a line break try the quoting of a field; those that begin with =,
// +, -, @ or an apostrophe try the mark put before them.
TEST(GameHistoryCodec, WhatIsWrittenReadsBackAndASpreadsheetTakesNoNameForAFormula) {
    const char* names[] = {"Νίκος", "Άννα, Μαρία", "ο \"Τάκης\"", "=SUM(A1)",  "'quoted",
                           "-1+2",  "+30",         "@home",       "two\nlines"};
    GameHistory history;
    int number = 0;
    for (const char* name : names) {
        ++number;
        // Over the nine numbers won and strong meet in all four ways: 1 has neither, 2 is won, 3
        // is against the strong computer, 6 is both.
        history.games.push_back(game(number, name, number % 2 == 0, number % 3 == 0));
    }
    const std::string bytes = encodeHistory(history);
    EXPECT_EQ(bytes.substr(0, 3), "\xEF\xBB\xBF") << "a spreadsheet then opens it as UTF-8";
    // The header row starts after the three bytes of the mark, so its length is the place of the
    // first line break less 3.
    EXPECT_EQ(bytes.substr(3, bytes.find("\r\n") - 3),
              "Κωδικός,Τέλος,Παίκτης,Αντίπαλος,Όριο,Αποτέλεσμα,Πόντοι παίκτη,Πόντοι υπολογιστή,"
              "Γύροι,Δευτερόλεπτα,Συμβουλές,Παιχνίδια,Νίκες,Μεγαλύτερο σερί νικών,"
              "Μεγαλύτερο σερί ηττών,Τελευταίο σερί,Από");
    // The commas in the pattern pin the whole field. A name that already starts with an apostrophe
    // gets a second one; otherwise reading could not tell the person's own apostrophe from the
    // added one.
    for (const char* formula : {",'=SUM(A1),", ",'-1+2,", ",'+30,", ",'@home,", ",''quoted,"})
        EXPECT_NE(bytes.find(formula), std::string::npos) << formula;
    EXPECT_EQ(decodeHistory(bytes), history);
    std::string lines;
    for (const PlayedGame& g : history.games) {
        EXPECT_EQ(decodeGameLine(encodeGameLine(g)), g);
        lines += encodeGameLine(g);
    }
    // As the record of a game's end carries them, a name with a line break too.
    EXPECT_EQ(decodeGameLines(lines), history.games);
}

// Cuts the file at every length short of the whole, then spoils the header, a number and a word in
// turn. One bad field refuses the whole history, not just its line.
TEST(GameHistoryCodec, AHistoryCutShortOrChangedIsNotRead) {
    GameHistory history;
    for (int i = 1; i <= 3; ++i)
        history.games.push_back(game(i));
    const std::string bytes = encodeHistory(history);
    std::size_t whole = 0;
    // The bound leaves out the full size, so the end of the third game's line is never tried and
    // the sum below stops at 0 + 1 + 2.
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        const std::optional<GameHistory> cut = decodeHistory(bytes.substr(0, size));
        // A cut just after a line break leaves the games before it, and
        // only there: no line is ever taken half.
        const bool atLineEnd = size >= 2 && bytes.compare(size - 2, 2, "\r\n") == 0;
        EXPECT_EQ(cut.has_value(), atLineEnd) << size;
        if (cut) whole += cut->games.size();
    }
    EXPECT_EQ(whole, 0u + 1 + 2) << "the header alone, then one and two games";
    // The first of these does end in a line break, but its header lacks columns, so a whole line
    // alone is not enough.
    const char* damaged[] = {"Κωδικός,Τέλος\r\n", "", "not a history at all"};
    for (const char* bad : damaged)
        EXPECT_FALSE(decodeHistory(bad)) << bad;
    std::string wrongNumber = bytes;
    // The first ",100," is the limit of game 1. The replacement is as long, so only the digit is
    // wrong.
    wrongNumber.replace(wrongNumber.find(",100,"), 5, ",1x0,");
    EXPECT_FALSE(decodeHistory(wrongNumber));
    std::string wrongWord = bytes;
    // The length is taken from a std::string because replace counts bytes, and each of these Greek
    // letters takes two in UTF-8.
    wrongWord.replace(wrongWord.find("Κανονικός"), std::string("Κανονικός").size(), "Ίσως");
    EXPECT_FALSE(decodeHistory(wrongWord));
}

// Sixty games go in with room for ten, so fifty end in the sums. Sums are kept per player and
// opponent: Νίκος against each computer and Άννα against the strong one make three.
TEST(GameHistoryCodec, PastItsBoundTheOldestGamesAreSummedAndTheTotalsStay) {
    GameHistory history;
    // Nίκος wins 3, loses 4 in a row, then alternates; Άννα plays the strong one.
    const std::string pattern = "WWWLLLL";
    constexpr std::size_t keep = 10;
    int number = 0;
    for (int i = 0; i < 30; ++i) {
        // Games 0 to 6 follow the pattern; from 7 on the odd ones are won, 7, 9 and so on to 29,
        // which is twelve. No later run is longer than one, so the longest stay 3 won and 4 lost.
        const bool won = i < 7 ? pattern[std::size_t(i)] == 'W' : i % 2 == 1;
        // Once against the strong computer: the runs are longer than that row.
        addGame(history, game(++number, "Νίκος", won, i == 20), keep);
        addGame(history, game(++number, "Άννα", i % 3 == 0, true), keep);
    }
    EXPECT_FALSE(addGame(history, history.games.back(), keep)) << "a game is added once";
    ASSERT_EQ(history.games.size(), keep);
    ASSERT_EQ(history.earlier.size(), 3u);
    int games = 0, won = 0;
    for (const EarlierGames& sum : history.earlier)
        games += sum.games;
    EXPECT_EQ(games + int(keep), 60);
    // The first game to be summed was Νίκος's against the ordinary computer, so his row comes
    // first and its start is the time of game 1.
    const EarlierGames& nikos = history.earlier[0];
    EXPECT_EQ(nikos.player, "Νίκος");
    EXPECT_FALSE(nikos.strongOpponent);
    EXPECT_EQ(nikos.longestWon, 3);
    EXPECT_EQ(nikos.longestLost, 4);
    EXPECT_EQ(nikos.from, game(1).ended);
    // His wins are spread over two sums and the games still kept: 12 in the sums and 3 among the
    // last ten, 15 in all.
    for (const EarlierGames& sum : history.earlier)
        if (sum.player == "Νίκος") won += sum.won;
    for (const PlayedGame& g : history.games)
        if (g.player == "Νίκος") won += g.playerWon;
    EXPECT_EQ(won, 3 + 12) << "of the 23 alternating games from the 8th, 12 won";
    // Unlike the round trip above, this one has rows of sums beside rows of games.
    EXPECT_EQ(decodeHistory(encodeHistory(history)), history);
}

struct HistoryFile : ::testing::Test {
    QTemporaryDir dir;
    QString path() const { return dir.filePath("liorka-history.csv"); }
    // Lines without mark or header, the form in which addToHistory takes games.
    static QByteArray linesOf(std::initializer_list<int> numbers) {
        std::string lines;
        for (int n : numbers)
            lines += encodeGameLine(game(n));
        return QByteArray::fromStdString(lines);
    }
    std::optional<GameHistory> read() const { return readHistory(path()); }
};

TEST_F(HistoryFile, GamesAreAddedOnceAndTwoWindowsLinesMerge) {
    // No file is there yet: that counts as a plain write, not as damage.
    EXPECT_EQ(addToHistory(path(), linesOf({1})), HistoryWrite::Written);
    EXPECT_EQ(addToHistory(path(), linesOf({1, 2})), HistoryWrite::Written);
    // Nothing new to add is still Written, so the same lines can be handed over again after a save
    // that was cut off.
    EXPECT_EQ(addToHistory(path(), linesOf({2})), HistoryWrite::Written);
    ASSERT_TRUE(read());
    ASSERT_EQ(read()->games.size(), 2u);
    EXPECT_EQ(read()->games[0], game(1));
    EXPECT_EQ(read()->games[1], game(2));
}

// What a person or a fault may leave in the history's place: set aside as
// liorka-history.csv.damaged and begun again with the game, at once.
TEST_F(HistoryFile, OneThatCannotBeReadIsSetAsideAndBegunAgain) {
    const std::string whole = encodeHistory({{}, {game(1), game(2)}});
    // Each case puts something else at the history's path. A plain open of a FIFO for reading
    // waits for a writer, so a hang here would be a failure too.
    const struct {
        const char* what;
        std::function<void(const QString&)> make;
    } cases[] = {
        {"damaged",
         [](const QString& p) {
             QFile f(p);
             f.open(QIODevice::WriteOnly);
             f.write("\x01\x02garbage");
         }},
        {"truncated",
         [&](const QString& p) {
             QFile f(p);
             f.open(QIODevice::WriteOnly);
             // Seven bytes less takes the last line break and the end of game 2's line, while game
             // 1's line stays whole.
             f.write(whole.substr(0, whole.size() - 7).c_str());
         }},
        {"huge",
         [](const QString& p) {
             QFile f(p);
             f.open(QIODevice::WriteOnly);
             f.resize(100 << 20);
         }},
        {"a FIFO",
         [](const QString& p) { ASSERT_EQ(::mkfifo(QFile::encodeName(p).constData(), 0600), 0); }},
        {"a directory", [](const QString& p) { ASSERT_TRUE(QDir().mkdir(p)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case, so that a .damaged name left by the one before cannot
        // satisfy the check below.
        QTemporaryDir here;
        const QString history = here.filePath("liorka-history.csv");
        c.make(history);
        // Reading only reports the trouble; the thing must still be in place for addToHistory to
        // set aside.
        EXPECT_FALSE(readHistory(history)) << "the dialog says it was not read";
        EXPECT_EQ(addToHistory(history, linesOf({3})), HistoryWrite::DamagedSetAside);
        // Asks for the name alone, since what was set aside may be a FIFO or a directory.
        EXPECT_TRUE(nameTaken(history + ".damaged"));
        const std::optional<GameHistory> begun = readHistory(history);
        ASSERT_TRUE(begun);
        // Game 3 alone: even the truncated file's whole line is not carried over.
        ASSERT_EQ(begun->games.size(), 1u);
        EXPECT_EQ(begun->games[0], game(3));
    }
}

TEST_F(HistoryFile, OneThatCannotBeWrittenIsToldAndLeftAsItWas) {
    // Nobody may make a file in /proc, not even root.
    EXPECT_EQ(addToHistory("/proc/liorka-history.csv", linesOf({1})), HistoryWrite::CannotWrite);
    // Permissions do not hold root back.
    if (::geteuid() == 0) return;
    ASSERT_EQ(addToHistory(path(), linesOf({1})), HistoryWrite::Written);
    const QByteArray before = contents(path());
    // The folder stays writable, so a new file renamed over this one would succeed. The file's own
    // permission has to be respected all the same.
    ASSERT_TRUE(QFile::setPermissions(path(), QFile::ReadOwner));
    EXPECT_EQ(addToHistory(path(), linesOf({2})), HistoryWrite::CannotWrite);
    EXPECT_EQ(contents(path()), before);
}

// At the game's end itself: a history in the way is set aside and said on
// the message line, and pl.dat has the game all the same.
TEST(HistoryAtTheGamesEnd, AHistoryInTheWayNeitherStopsNorLosesTheGame) {
    for (const bool fifo : {false, true}) {
        SCOPED_TRACE(fifo ? "a FIFO" : "damaged bytes");
        QTemporaryDir dir;
        const QString history = dir.filePath("liorka-history.csv");
        if (fifo) {
            ASSERT_EQ(::mkfifo(QFile::encodeName(history).constData(), 0600), 0);
        } else {
            QFile file(history);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            // The start of a header with no line break, which decodeHistory refuses.
            file.write("Κωδικός,half a line");
        }
        ScriptedPrompts prompts;
        MersenneSource random;
        SystemClock clock;
        Table t(prompts, random, clock);
        SettingsFile settings(dir.filePath("pl.dat"));
        // Loaded before the fields below are set by hand, so that the save sees those values.
        settings.load(t, prompts);
        // A game of three rounds won 40 to 101, with one hint.
        t.PlayerName = "Νίκος";
        // The table's roster is filled from 1, while the decoded file's starts at 0. The win is
        // already counted here, and the save must write it as it stands.
        t.Roster[1] = rpl{"Νίκος", 1, 0};
        t.Roster[2] = rpl{kComputerName, 0, 1};
        t.RosterCount = 2;
        t.PlayerGames = 1;
        t.GameLimit = 100;
        t.PlayerScore = 40;
        t.ComputerScore = 101;
        t.RoundsPlayed = 3;
        t.HintsUsed = 1;
        // The game's length is the difference, 400 - 100, the 300 seconds expected below.
        t.SecondsPlayed = 400;
        t.GameStartSeconds = 100;
        // The history learns the opponent's strength through this callback, so it is set before
        // the save.
        settings.opponentIsStrong = [] { return true; };
        settings.saveWhenGameEnded(t, prompts);
        EXPECT_EQ(t.ui.Label2, kHistoryDamaged);
        EXPECT_TRUE(prompts.shown.empty()) << "no box stops the game for it";
        const SettingsContents file = decodeSettings(contents(dir.filePath("pl.dat")));
        ASSERT_EQ(file.Roster.size(), 2u);
        EXPECT_EQ(file.Roster[0].Wins, 1);
        EXPECT_TRUE(nameTaken(history + ".damaged"));
        const std::optional<GameHistory> begun = readHistory(history);
        ASSERT_TRUE(begun);
        ASSERT_EQ(begun->games.size(), 1u);
        const PlayedGame& g = begun->games[0];
        EXPECT_EQ(g.player, "Νίκος");
        EXPECT_TRUE(g.strongOpponent);
        EXPECT_TRUE(g.playerWon);
        EXPECT_EQ(g.playerPoints, 40);
        EXPECT_EQ(g.computerPoints, 101);
        EXPECT_EQ(g.rounds, 3);
        EXPECT_EQ(g.seconds, 300);
        EXPECT_EQ(g.hints, 1);
    }
}

} // namespace
