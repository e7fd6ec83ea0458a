// pl.dat read and written through the real files, in a temporary folder.
#include "storage/LockFiles.h"
#include "storage/SettingsCodec.h"
#include "storage/SettingsFile.h"
#include "table/Match.h"
#include "table/Random.h"
#include "table/Roster.h"
#include "testsupport/ScriptedPrompts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// Compared word for word by warned() and the tests of changed files, so a new wording of the box
// has to be entered here too.
const QString kDamaged = QStringLiteral("Λάθος στο αρχείο στατιστικών.");
const QString kWriteError = QStringLiteral("Error writing file 'pl.dat'.");

// "Παίκτης" and "Υπολογιστής" as Windows-1253 bytes.
const QByteArray kPlayer = QByteArray::fromHex("D0E1DFEAF4E7F2");
const QByteArray kComputer = QByteArray::fromHex("D5F0EFEBEFE3E9F3F4DEF2");

// A whole, undamaged file: the mark Liorka1.2, card back 2, colour 32768, then two entries of
// name, wins and losses. Each of the nine fields is closed by 0xFF, the last one as well.
const QByteArray kExample = QByteArray::fromHex("4C696F726B61312E32FF"
                                                "32FF"
                                                "3332373638FF"
                                                "D0E1DFEAF4E7F2FF"
                                                "33FF"
                                                "31FF"
                                                "D5F0EFEBEFE3E9F3F4DEF2FF"
                                                "31FF"
                                                "33FF");

// Closes every part with 0xFF, the last included, so an empty part still leaves its one byte. A
// case that needs a field cut off adds the loose bytes after the call, as in fields({"Ann", "1"})
// + "2".
QByteArray fields(std::initializer_list<QByteArray> parts) {
    QByteArray out;
    for (const QByteArray& part : parts)
        out += part + char(0xFF);
    return out;
}

rpl entry(const char* name, std::int32_t wins, std::int32_t losses) {
    return rpl{name, wins, losses};
}

// The roster of kExample as the table holds it, with the names in UTF-8. The figures mirror each
// other: the player's 3 wins are the computer's 3 losses.
const std::vector<rpl> kExampleRoster = {entry("Παίκτης", 3, 1), entry("Υπολογιστής", 1, 3)};

// Googletest builds a new fixture for each test, so no test sees another's folder or table. t is
// built from prompts, random and clock, and members are initialised in the order they are
// declared, so those three must stay above it.
struct SettingsFileTest : ::testing::Test {
    ScriptedPrompts prompts;
    MersenneSource random;
    SystemClock clock;
    Table t{prompts, random, clock};
    QTemporaryDir dir;

    QString path() const { return dir.filePath(QStringLiteral("pl.dat")); }
    // WriteOnly empties a file that is already there, so the bytes given are the whole content
    // afterwards. A failed ASSERT leaves put and not the test that called it: the test is marked
    // as failed but runs on.
    void put(const QByteArray& bytes) const {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    // A missing file, one that cannot be opened and an empty one all give an empty array. Where
    // the difference matters, a test has to ask QFile::exists as well.
    QByteArray contents() const {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Entries in the table's Roster are counted from 1, so element 0 is skipped. With a
    // RosterCount of 2 this copies elements 1 and 2.
    std::vector<rpl> roster() const {
        return {t.Roster.begin() + 1, t.Roster.begin() + 1 + t.RosterCount};
    }
    // True for exactly one box in the whole list, so a test that loads more than once has to clear
    // prompts.shown in between.
    bool warned() const {
        return prompts.shown.size() == 1 && prompts.shown[0].text == kDamaged &&
               prompts.shown[0].icon == ShellPrompts::Icon::Warning;
    }
};

// The bytes of one file and the table expected after loading it. The player's name needs no field,
// since the test derives it from the first roster entry.
struct ReadCase {
    const char* what;
    QByteArray bytes;
    int backStyle;
    std::int32_t colour;
    std::vector<rpl> roster;
    bool warning;
};

// Not "P" + a number: GCC 12 at -O3 takes that for an overlapping copy (a
// false -Wrestrict).
std::vector<rpl> numbered(int count) {
    std::vector<rpl> out;
    // Starts at 1, so numbered(2) gives P1 with 1 win and 101 losses and P2 with 2 and 102. As no
    // figure occurs twice, a shifted or swapped field shows up in the comparison.
    for (int i = 1; i <= count; ++i)
        out.push_back(rpl{std::string(1, 'P').append(std::to_string(i)), i, 100 + i});
    return out;
}

// Writes the entries of numbered() as file bytes, so a case can put twelve in the file and expect
// numbered(10) in the table.
QByteArray numberedFields(int count, bool header) {
    QByteArray out = header ? fields({"Liorka1.2", "2", "32768"}) : QByteArray();
    for (const rpl& e : numbered(count))
        out += fields({QByteArray::fromStdString(e.Name), QByteArray::number(e.Wins),
                       QByteArray::number(e.Losses)});
    return out;
}

// Both values differ from the defaults, 2 and kGreen. A case that ends with 5 and 255 therefore
// proves that the header was taken over although the entries after it were refused.
const QByteArray kHeader = fields({"Liorka1.2", "5", "255"});

// The header fields stand or fall one by one: a bad card back becomes 2 while the colour beside it
// is still read, and the other way round. The entries stand or fall together: one bad number after
// a good entry leaves the roster empty. More than ten entries are no damage, and the first ten
// stay without a warning.
std::vector<ReadCase> readCases() {
    // A number may have blanks and a sign in front but nothing behind it, and has to fit 32 bits:
    // 2147483647 is read, 2147483648 is refused. The byte 0x1A counts as the end of the file.
    // After a closed field that is quiet, but inside a field, as in "An", it leaves a field
    // without its 0xFF and so a warning.
    return {
        {"the example", kExample, 2, 32768, kExampleRoster, false},
        {"entries without header", fields({kPlayer, "3", "1", kComputer, "1", "3"}), 2, kGreen,
         kExampleRoster, false},
        {"header alone", kHeader, 5, 255, {}, false},
        {"blanks and signs in numbers",
         kHeader + fields({"Ann", "  +7", "-2147483648", "Bob", "2147483647", " 0"}),
         5,
         255,
         {entry("Ann", 7, INT32_MIN), entry("Bob", INT32_MAX, 0)},
         false},
        {"wins with a letter", kHeader + fields({"Ann", "3a", "1"}), 5, 255, {}, true},
        {"wins empty", kHeader + fields({"Ann", "", "1"}), 5, 255, {}, true},
        {"wins with a trailing blank", kHeader + fields({"Ann", "3 ", "1"}), 5, 255, {}, true},
        {"wins beyond 32 bits", kHeader + fields({"Ann", "2147483648", "1"}), 5, 255, {}, true},
        {"losses of a sign alone", kHeader + fields({"Ann", "1", "-"}), 5, 255, {}, true},
        {"a bad entry after good ones",
         kHeader + fields({"Ann", "1", "2", "Bob", "x", "1"}),
         5,
         255,
         {},
         true},
        {"twelve entries", numberedFields(12, true), 2, kGreen, numbered(10), false},
        {"0x1A ends the entries",
         kHeader + fields({"Ann", "1", "2"}) + char(0x1A) + "garbage",
         5,
         255,
         {entry("Ann", 1, 2)},
         false},
        {"0x1A inside a field cuts it",
         kHeader + "An" + char(0x1A) + fields({"n", "1", "2"}),
         5,
         255,
         {},
         true},
        {"a field cut off by the end", kHeader + fields({"Ann", "1"}) + "2", 5, 255, {}, true},
        {"a name without its numbers", kHeader + fields({"Ann"}), 5, 255, {}, true},
        {"an empty file", "", 2, kGreen, {}, true},
        {"a file without any 0xFF", "Liorka1.2", 2, kGreen, {}, true},
        {"colour cut off", fields({"Liorka1.2", "7"}) + "12", 7, kGreen, {}, true},
        {"card back not a number",
         fields({"Liorka1.2", "two", "255", "Ann", "1", "2"}),
         2,
         255,
         {entry("Ann", 1, 2)},
         true},
        {"card back 13, the design the chooser does not offer",
         fields({"Liorka1.2", "13", "255"}),
         13,
         255,
         {},
         false},
        {"card back beyond the thirteen designs",
         fields({"Liorka1.2", "14", "255"}),
         2,
         255,
         {},
         true},
        {"card back 0", fields({"Liorka1.2", "0", "255"}), 2, 255, {}, true},
        {"colour not a number", fields({"Liorka1.2", "4", "green"}), 4, kGreen, {}, true},
        {"a name with a byte Windows-1253 lacks",
         kHeader + fields({QByteArray::fromHex("41D2"), "1", "2"}),
         5,
         255,
         {},
         true},
    };
}

TEST_F(SettingsFileTest, ReadsWhatTheFileHolds) {
    for (const ReadCase& c : readCases()) {
        SCOPED_TRACE(c.what);
        // Puts the defaults back before each case. Without it, a file with no readable colour,
        // which has to end at kGreen, would be loaded into a table still holding the 255 of an
        // earlier case.
        Table fresh{prompts, random, clock};
        t = fresh;
        prompts.shown.clear();
        put(c.bytes);
        SettingsFile(path()).load(t, prompts);
        EXPECT_EQ(t.BackStyle, c.backStyle);
        EXPECT_EQ(t.TableColor, c.colour);
        EXPECT_EQ(roster(), c.roster);
        // Loading makes the first entry's name the current player. With an empty roster the name
        // stays empty, also when entries were there but were refused.
        EXPECT_EQ(t.PlayerName, c.roster.empty() ? std::string() : c.roster[0].Name);
        if (c.warning)
            EXPECT_TRUE(warned());
        else
            EXPECT_TRUE(prompts.shown.empty());
    }
}

// No file is the normal state of a first start, so no box appears. A file that exists but is empty
// does bring the warning, as the case "an empty file" shows.
TEST_F(SettingsFileTest, MissingFileKeepsDefaultsSilently) {
    SettingsFile(path()).load(t, prompts);
    EXPECT_EQ(t.BackStyle, 2);
    EXPECT_EQ(t.TableColor, kGreen);
    EXPECT_EQ(t.RosterCount, 0);
    EXPECT_TRUE(prompts.shown.empty());
}

TEST_F(SettingsFileTest, UnreadableFileWarnsAndKeepsDefaults) {
    // A folder in the place of the file exists but cannot be opened as a file, for root either,
    // which taking away permissions would not achieve.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("pl.dat")));
    SettingsFile(path()).load(t, prompts);
    EXPECT_EQ(t.BackStyle, 2);
    EXPECT_EQ(t.RosterCount, 0);
    EXPECT_TRUE(warned());
}

TEST_F(SettingsFileTest, ExampleWritesBackByteForByte) {
    put(kExample);
    SettingsFile(path()).load(t, prompts);
    // With the old file gone, the bytes compared below can only come from the save.
    QFile::remove(path());
    // A finished game is what makes the save due; with nothing changed, closing writes no file.
    // RecordResult is not called, so the counts stay those of the example and the bytes can match.
    t.PlayerGames = 1;
    SettingsFile(path()).saveAtClose(t, prompts);
    EXPECT_EQ(contents(), kExample);
    EXPECT_TRUE(prompts.shown.empty());
}

TEST_F(SettingsFileTest, NamesRoundTripWhole) {
    // Names that are easily spoilt on the way: blanks in front, doubled and behind, 5000 letters
    // followed by Greek ones, accented capitals, the euro sign and quotation marks. The figures
    // include a negative one and 70000, which does not fit 16 bits.
    const std::vector<rpl> names = {
        entry("Άννα Μαρία ΠΑΠΑΔΟΠΟΥΛΟΥ", 12, 0), entry(kComputerName, 300, 1500),
        entry("  two  blanks ", -1, 70000), rpl{std::string(5000, 'x') + "ΩΣ", 1, 1},
        entry("ΐΰϊϋ ςΆΈ €‘’«»", 0, 0)};
    std::copy(names.begin(), names.end(), t.Roster.begin() + 1);
    t.RosterCount = int(names.size());
    t.BackStyle = 11;
    t.TableColor = 0x00FF8040;
    t.ComputerGames = 1;
    SettingsFile(path()).saveAtClose(t, prompts);

    // A second table that still has its defaults, so what is checked below has come through the
    // file and not from t.
    Table loaded{prompts, random, clock};
    SettingsFile(path()).load(loaded, prompts);
    EXPECT_EQ(loaded.BackStyle, 11);
    EXPECT_EQ(loaded.TableColor, 0x00FF8040);
    ASSERT_EQ(loaded.RosterCount, int(names.size()));
    EXPECT_TRUE(std::equal(names.begin(), names.end(), loaded.Roster.begin() + 1));
    EXPECT_EQ(loaded.PlayerName, names[0].Name);
    EXPECT_TRUE(prompts.shown.empty());
}

// When the file is written at close, and with what. The file is removed
// after it was read, so a save that has nothing to say leaves no file.
struct CloseCase {
    const char* what;
    // A plain function pointer, so the lambdas in the cases cannot capture and reach the table
    // through their parameter alone.
    void (*before)(Table&);
    QByteArray written; // empty: nothing is written
};

TEST_F(SettingsFileTest, CloseWritesAfterFinishedGamesOrANewBackOrColour) {
    // What counts is the state at close, not that something was touched: a colour changed and
    // changed back writes nothing. Names typed in for an unfinished game are not saved, even when
    // a colour change makes a save necessary; the roster read at the start goes into the file
    // instead. After a finished game the table's own counts are written, 3-1 becoming 4-1 for the
    // player and 1-3 becoming 1-4 for the computer.
    const CloseCase cases[] = {
        {"nothing changed", [](Table&) {}, {}},
        {"a game started but not finished",
         [](Table& t) {
             t.GameActive = true;
             t.Roster[1].Name = "Άλλος";
         },
         {}},
        {"a colour chosen and then the old one again",
         [](Table& t) {
             t.TableColor = 0x00FF0000;
             t.TableColor = kGreen;
         },
         {}},
        {"only a colour change", [](Table& t) { t.TableColor = 0x00FF0000; },
         fields({"Liorka1.2", "2", "16711680", kPlayer, "3", "1", kComputer, "1", "3"})},
        {"only a card back", [](Table& t) { t.BackStyle = 12; },
         fields({"Liorka1.2", "12", "32768", kPlayer, "3", "1", kComputer, "1", "3"})},
        {"a colour change with a game begun keeps the saved roster",
         [](Table& t) {
             t.GameActive = true;
             t.Roster[1].Name = "Άλλος";
             t.TableColor = 255;
         },
         fields({"Liorka1.2", "2", "255", kPlayer, "3", "1", kComputer, "1", "3"})},
        {"a finished game",
         [](Table& t) {
             t.PlayerGames = 1;
             RecordResult(t, true);
             t.BackStyle = 9;
             t.TableColor = 0x00123456;
         },
         fields({"Liorka1.2", "9", "1193046", kPlayer, "4", "1", kComputer, "1", "4"})},
        {"new player after finished games",
         [](Table& t) {
             // The game is recorded before the player is forgotten, and its result still has to
             // reach the file: 3-1 becomes 3-2, and the computer's 1-3 becomes 2-3.
             t.ComputerGames = 1;
             RecordResult(t, false);
             ForgetPlayer(t);
         },
         fields({"Liorka1.2", "2", "32768", kPlayer, "3", "2", kComputer, "2", "3"})},
    };
    for (const CloseCase& c : cases) {
        SCOPED_TRACE(c.what);
        Table fresh{prompts, random, clock};
        t = fresh;
        put(kExample);
        // One object does both the load and the save. The file is removed in between, so the saved
        // roster that some cases expect back has to be remembered from the load.
        SettingsFile settings(path());
        settings.load(t, prompts);
        QFile::remove(path());
        c.before(t);
        // True also when there was nothing to write: the result tells whether anything is left
        // unsaved, not whether a file was made.
        EXPECT_TRUE(settings.saveAtClose(t, prompts));
        EXPECT_EQ(QFile::exists(path()), !c.written.isEmpty());
        // Compared as hex text, so a failure prints readable bytes in place of Windows-1253
        // letters and 0xFF.
        EXPECT_EQ(contents().toHex(' '), c.written.toHex(' '));
        EXPECT_FALSE(settings.unsaved());
        EXPECT_TRUE(prompts.shown.empty());
    }
}

TEST_F(SettingsFileTest, FileThatCouldNotBeReadWholeIsKeptBeforeItIsReplaced) {
    const QByteArray damaged = kHeader + fields({"Ann", "3a", "1"});
    // Copies already lying in the folder decide the name of the next one: with pl.dat.damaged and
    // pl.dat.damaged.1 present, the damaged file goes to pl.dat.damaged.2.
    struct Case {
        const char* what;
        QByteArray bytes;
        QStringList copiesBefore;
        QString copy; // empty: the file is replaced without a copy
    };
    const Case cases[] = {
        {"a good file", kExample, {}, {}},
        {"a bad number", damaged, {}, "pl.dat.damaged"},
        {"an earlier copy", damaged, {"pl.dat.damaged"}, "pl.dat.damaged.1"},
        {"two earlier copies", damaged, {"pl.dat.damaged", "pl.dat.damaged.1"}, "pl.dat.damaged.2"},
        {"a file cut off", kHeader + "Ann", {}, "pl.dat.damaged"},
        {"card back 14", fields({"Liorka1.2", "14", "255"}), {}, "pl.dat.damaged"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir scratch;
        const QDir folder(scratch.path());
        for (const QString& name : c.copiesBefore) {
            QFile copy(folder.filePath(name));
            ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
            // Each earlier copy holds its own name as content, so the check at the end notices if
            // one was overwritten or renamed.
            copy.write(name.toLatin1());
        }
        const QString file = folder.filePath("pl.dat");
        {
            // The inner block closes the file, and so writes out its buffer, before it is loaded.
            QFile out(file);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(c.bytes);
        }
        Table fresh{prompts, random, clock};
        t = fresh;
        prompts.shown.clear();
        SettingsFile settings(file);
        settings.load(t, prompts);
        EXPECT_EQ(prompts.shown.size(), c.copy.isEmpty() ? 0u : 1u);

        // Nothing to save yet: the damaged file stays where it is.
        settings.saveAtClose(t, prompts);
        // The earlier copies and pl.dat itself. One file more would mean that the damaged one was
        // copied before there was anything to put in its place.
        EXPECT_EQ(folder.entryList(QDir::Files).size(), c.copiesBefore.size() + 1);

        t.Roster[1] = entry("Bob", 1, 0);
        t.Roster[2] = entry(kComputerName, 0, 1);
        t.RosterCount = 2;
        t.PlayerGames = 1;
        settings.saveAtClose(t, prompts);
        // A second save replaces the new file, which is whole.
        settings.saveAtClose(t, prompts);

        QStringList expectedNames = c.copiesBefore;
        expectedNames << "pl.dat";
        if (!c.copy.isEmpty()) expectedNames << c.copy;
        expectedNames.sort();
        // The pattern drops names ending in .lock, since lock files may remain beside pl.dat. Both
        // lists are sorted by name, so they can be compared directly.
        EXPECT_EQ(
            folder.entryList(QDir::Files, QDir::Name).filter(QRegularExpression("^(?!.*\\.lock$)")),
            expectedNames);
        QFile written(file);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        // A good file keeps its player beside the new one.
        std::vector<rpl> expected = {entry("Bob", 1, 0), entry(kComputerName, 0, 1)};
        // Bob took the place of the example's player in the table, but that player is still in the
        // file on disk, so the save keeps him as a third entry. From a damaged file no entries can
        // be taken over, and two remain.
        if (c.copy.isEmpty()) expected.push_back(kExampleRoster[0]);
        EXPECT_EQ(decodeSettings(written.readAll()).Roster, expected);
        if (!c.copy.isEmpty()) {
            QFile kept(folder.filePath(c.copy));
            ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
            EXPECT_EQ(kept.readAll(), c.bytes);
        }
        for (const QString& name : c.copiesBefore) {
            QFile earlier(folder.filePath(name));
            ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
            EXPECT_EQ(earlier.readAll(), name.toLatin1());
        }
        // The same number as right after loading: neither the copying nor the three saves may
        // bring up another box.
        EXPECT_EQ(prompts.shown.size(), c.copy.isEmpty() ? 0u : 1u);
    }
}

TEST_F(SettingsFileTest, UnreadableFileIsMovedAsideToo) {
    // The folder is given something inside, so the test shows that it is moved with its content
    // and not replaced by a new one.
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("pl.dat/inside")));
    SettingsFile settings(path());
    settings.load(t, prompts);
    ASSERT_TRUE(warned());
    t.ComputerGames = 1;
    settings.saveAtClose(t, prompts);
    EXPECT_TRUE(QFileInfo(dir.filePath("pl.dat.damaged/inside")).isDir());
    // The header alone with the default values: a finished game makes the save due, but the roster
    // is empty.
    EXPECT_EQ(contents(), fields({"Liorka1.2", "2", "32768"}));
    EXPECT_EQ(prompts.shown.size(), 1u);
}

TEST_F(SettingsFileTest, EachFinishedGameIsSavedOnceAsItEnds) {
    SettingsFile settings(path());
    settings.load(t, prompts);
    t.Roster[1] = entry("Ann", 0, 0);
    t.Roster[2] = entry(kComputerName, 0, 0);
    t.RosterCount = 2;
    t.PlayerName = "Ann";
    // Each step changes the table, lets the file look, and says whether a
    // file was written; the file is removed after each look.
    struct Step {
        const char* what;
        void (*change)(Table&);
        bool saves;
    };
    // Only a finished game writes here. The colour change waits, then goes along with the next
    // game, which is why 255 is expected in each file. A new player sets the game counts back, so
    // the count is 1 at the first game as it was at the last save; a comparison of the two numbers
    // alone would miss that game.
    const Step steps[] = {
        {"at start", [](Table&) {}, false},
        {"a colour change", [](Table& t) { t.TableColor = 255; }, false},
        {"a game won", [](Table& t) { t.PlayerGames = 1; }, true},
        {"nothing new", [](Table&) {}, false},
        {"a new player", [](Table& t) { ForgetPlayer(t); }, false},
        {"the new player's first game", [](Table& t) { t.ComputerGames = 1; }, true},
        {"another game", [](Table& t) { t.PlayerGames = 1; }, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change(t);
        settings.saveWhenGameEnded(t, prompts);
        EXPECT_EQ(QFile::exists(path()), step.saves);
        if (step.saves) {
            EXPECT_EQ(decodeSettings(contents()).TableColor, 255);
        }
        QFile::remove(path());
    }
    EXPECT_TRUE(prompts.shown.empty());
}

// Writes beyond this many bytes fail, as on a full disk; SIGXFSZ would
// otherwise end the test program.
class FileSizeLimit {
public:
    // The signal is ignored before the limit is set, so no write can meet the limit while SIGXFSZ
    // still ends the program. Only the soft limit is lowered: the hard one stays, and so the
    // destructor may raise the soft one again without special rights.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // In the reverse order of the constructor: first the limit goes, then the old handler returns.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    // A copy would restore the limit and the handler a second time, possibly in the middle of
    // another test's use of them.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    void (*oldHandler_)(int) = nullptr;
};

TEST_F(SettingsFileTest, WriteFailingPartWayKeepsTheOldFileAndSaysSo) {
    // A short name stays in the write buffer until the end; a long one is
    // written at once. Either way only part of it fits under the limit.
    for (std::size_t length : {200, 100000}) {
        SCOPED_TRACE(length);
        put(kExample);
        prompts.shown.clear();
        SettingsFile(path()).load(t, prompts);
        t.PlayerGames = 1;
        t.Roster[1].Name = std::string(length, 'x');
        {
            // The header takes 18 bytes and the name at least 200, so either round goes past 64.
            // The block ends the limit before the checks, which may themselves have output to
            // write.
            FileSizeLimit limit(64);
            SettingsFile(path()).saveAtClose(t, prompts);
        }
        EXPECT_EQ(contents(), kExample);
        // Hidden and system files are listed too, so a half-written temporary file left in the
        // folder would be found.
        EXPECT_EQ(QDir(dir.path())
                      .entryList(QDir::Files | QDir::Hidden | QDir::System)
                      .filter(QRegularExpression("^(?!.*\\.lock$)")),
                  QStringList{QStringLiteral("pl.dat")});
        ASSERT_EQ(prompts.shown.size(), 1u);
        EXPECT_EQ(prompts.shown[0].text, kWriteError);
        EXPECT_EQ(prompts.shown[0].icon, ShellPrompts::Icon::None);
    }
}

TEST_F(SettingsFileTest, FileThatCannotBeCreatedIsReported) {
    // Permissions do not stop root, so each place fails for another reason.
    struct Place {
        const char* what;
        QString (*make)(const QString& dir);
    };
    // A path that leads through a regular file cannot be opened by anybody, root included. A
    // folder without the write permission stops ordinary users only, and is skipped below when the
    // tests run as root.
    const Place places[] = {
        {"folder is a regular file",
         [](const QString& d) {
             QFile blocker(d + "/blocker");
             blocker.open(QIODevice::WriteOnly);
             return d + "/blocker/pl.dat";
         }},
        {"folder is read-only",
         [](const QString& d) {
             QDir(d).mkdir(QStringLiteral("ro"));
             QFile::setPermissions(d + "/ro", QFileDevice::ReadOwner | QFileDevice::ExeOwner);
             return d + "/ro/pl.dat";
         }},
    };
    for (const Place& place : places) {
        SCOPED_TRACE(place.what);
        if (geteuid() == 0 && std::string_view(place.what) == "folder is read-only") continue;
        QTemporaryDir scratch;
        const QString target = place.make(scratch.path());
        prompts.shown.clear();
        t.PlayerGames = 1;
        SettingsFile settings(target);
        EXPECT_FALSE(settings.saveAtClose(t, prompts));
        // The result stays unsaved after the failure, so the second attempt below has something to
        // write and fails again.
        EXPECT_TRUE(settings.unsaved());
        ASSERT_EQ(prompts.shown.size(), 1u);
        EXPECT_EQ(prompts.shown[0].text, kWriteError);
        // Asked to end from outside, nobody may be there to answer a box.
        prompts.shown.clear();
        settings.reportOnStandardError();
        EXPECT_FALSE(settings.saveAtClose(t, prompts));
        EXPECT_TRUE(settings.unsaved());
        EXPECT_TRUE(prompts.shown.empty());
        // Makes the folder writable again before scratch removes its tree. For the other place
        // there is no folder of this name, and the call fails without consequence.
        QFile::setPermissions(scratch.path() + "/ro", QFileDevice::ReadOwner |
                                                          QFileDevice::WriteOwner |
                                                          QFileDevice::ExeOwner);
    }
}

// What happened to the file between the start and a save; the save after a
// won game still holds every count.
struct ChangeOnDisk {
    const char* what;
    void (*change)(const QString& folder);
    QByteArray keptAside; // the bytes kept as pl.dat.damaged; empty: none
    bool warns;
};

TEST_F(SettingsFileTest, FileOrFolderChangedSinceStartStillGetsTheGame) {
    // The lambda for this case spells out the same bytes again, because a function pointer leaves
    // no room to capture them.
    const QByteArray cutOff = fields({"Liorka1.2", "2"}) + "327";
    const ChangeOnDisk changes[] = {
        {"the folder removed",
         [](const QString& folder) { QDir(folder).removeRecursively(); },
         {},
         false},
        {"pl.dat removed",
         [](const QString& folder) { QFile::remove(folder + "/pl.dat"); },
         {},
         false},
        {"pl.dat cut off",
         [](const QString& folder) {
             QFile file(folder + "/pl.dat");
             file.open(QIODevice::WriteOnly);
             file.write(fields({"Liorka1.2", "2"}) + "327");
         },
         cutOff, true},
        {"pl.dat now a folder",
         [](const QString& folder) {
             QFile::remove(folder + "/pl.dat");
             QDir(folder).mkdir("pl.dat");
         },
         {},
         true},
    };
    for (const ChangeOnDisk& c : changes) {
        SCOPED_TRACE(c.what);
        QTemporaryDir scratch;
        // Two levels below the scratch folder, so a case can remove the program's folder while
        // scratch itself remains. The save then has to create it again.
        const QString folder = scratch.filePath("a/b");
        ASSERT_TRUE(QDir().mkpath(folder));
        {
            QFile file(folder + "/pl.dat");
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(kExample);
        }
        Table fresh{prompts, random, clock};
        t = fresh;
        prompts.shown.clear();
        SettingsFile settings(folder + "/pl.dat");
        settings.load(t, prompts);
        // Other windows may save while the person reads the box.
        bool lockedDuringABox = false;
        // Runs while a box is on show and tries to take the lock that guards the file. Failing to
        // get it means that the save was holding it while waiting for an answer, which would block
        // the other windows.
        prompts.onShow = [&](const ScriptedPrompts::Shown&) {
            KernelLock lock(folder + "/pl.dat.lock");
            lockedDuringABox = lockedDuringABox || !lock.tryTake();
        };
        // After the load, so the object still remembers a good file and comes upon the change when
        // it saves.
        c.change(folder);
        t.PlayerGames = 1;
        RecordResult(t, true);
        EXPECT_TRUE(settings.saveAtClose(t, prompts));
        // Told once, not at every save.
        t.PlayerGames = 2;
        RecordResult(t, true);
        EXPECT_TRUE(settings.saveAtClose(t, prompts));

        QFile written(folder + "/pl.dat");
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        // Two wins on top of the example's 3-1 give 5-1, and 1-5 for the computer. The totals are
        // whole in all the cases, even where the file on disk was lost or cut off.
        EXPECT_EQ(
            written.readAll().toHex(' '),
            fields({"Liorka1.2", "2", "32768", kPlayer, "5", "1", kComputer, "1", "5"}).toHex(' '));
        // The callback refers to variables of this round, so it has to be gone before they are.
        prompts.onShow = nullptr;
        EXPECT_FALSE(lockedDuringABox);
        EXPECT_EQ(prompts.shown.size(), c.warns ? 1u : 0u);
        if (c.warns) {
            EXPECT_EQ(prompts.shown[0].text, kDamaged);
            EXPECT_TRUE(QFileInfo::exists(folder + "/pl.dat.damaged"));
        }
        // The folder put in the place of pl.dat is set aside as well, but it has no bytes to
        // compare; its case leaves this empty.
        if (!c.keptAside.isEmpty()) {
            QFile kept(folder + "/pl.dat.damaged");
            ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
            EXPECT_EQ(kept.readAll(), c.keptAside);
        }
    }
}

TEST(SettingsCodec, NamesThatCannotBeKeptAreNotEncoded) {
    // Two names with letters that Windows-1253 lacks, and one holding 0x1A, which would end the
    // file when read back. That literal is split because a "b" straight after \x1A would be read
    // as another hex digit.
    for (const char* name : {"Zoë", "名前",
                             "a\x1A"
                             "b"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(encodeSettings({2, kGreen, {rpl{name, 0, 0}}}));
    }
}

} // namespace
