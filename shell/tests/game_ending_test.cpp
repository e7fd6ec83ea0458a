// A game that ended is counted in pl.dat by whoever takes the file next
// when a kill cut its save short, and only then: the kept game's record of
// it says what pl.dat holds once the game is in.
#include "storage/GameEnding.h"
#include "storage/KeptGame.h"
#include "storage/SettingsCodec.h"
#include "storage/SettingsFile.h"
#include "table/Random.h"
#include "testsupport/ScriptedPrompts.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

namespace {

// Sets the roster alone; every other setting keeps its default, which is why the colour checks
// further down can expect kGreen.
SettingsToWrite settings(std::vector<rpl> roster) {
    SettingsToWrite s;
    s.Roster = std::move(roster);
    return s;
}

// One game lies between the two: a win for Νίκος (5-5 to 6-5) and a loss for Υπολογιστής (5-5 to
// 5-6).
const SettingsToWrite kBefore = settings({{"Νίκος", 5, 5}, {"Υπολογιστής", 5, 5}});
const SettingsToWrite kAfter = settings({{"Νίκος", 6, 5}, {"Υπολογιστής", 5, 6}});

// A roster that fails to encode gives empty bytes.
QByteArray encoded(const SettingsToWrite& s) {
    return encodeSettings(s).value_or(QByteArray());
}

// One line of text per roster, such as "Νίκος 6-5; Υπολογιστής 5-6; ", so a failed comparison
// prints readably and a wrong order fails as well as a wrong count.
std::string shown(const std::vector<rpl>& roster) {
    std::string out;
    for (const rpl& e : roster)
        out += e.Name + " " + std::to_string(e.Wins) + "-" + std::to_string(e.Losses) + "; ";
    return out;
}

// Thrown where a kill would end the save.
struct Killed {};

// Who comes upon the record first: a start, through load, or a window already open, through
// saveAtClose.
enum class Settler { NextStart, AnotherWindowsSave };

struct Found {
    const char* what;
    std::optional<QByteArray> settingsFile; // pl.dat beside the record; nullopt: none
    QByteArray recordedFor;                 // the pl.dat whose digest the record holds
    std::vector<rpl> counted;               // the roster once the game is in
};

class EndedGameTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString path() const { return dir.filePath(QStringLiteral("pl.dat")); }
    QString keptPath() const { return KeptGame::pathBeside(path()); }
    // The marker keeps a file that is not there apart from an empty one.
    QByteArray contents(const QString& file) const {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
    }
    // Removes the old file first, so nullopt leaves none. A failed ASSERT here returns from put
    // only; the test itself goes on.
    void put(const std::optional<QByteArray>& bytes) const {
        QFile::remove(path());
        if (!bytes) return;
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(*bytes), bytes->size());
    }
    Table freshTable() { return Table(prompts, random, clock); }

    ScriptedPrompts prompts;
    MersenneSource random;
    SystemClock clock;
    QTemporaryDir dir;
};

// Runs 5 states of pl.dat by 2 settlers by 3 kill points, 30 in all, each ending in the same
// checks.
TEST_F(EndedGameTest, TheNextToTakeTheFileCountsTheGameUnlessItIsInAlready) {
    // The literal is broken after each \xFF because a hex escape takes in every hex digit that
    // follows: "\xFF2" would be read as one escape.
    const QByteArray damaged = QByteArray("Liorka1.2\xFF"
                                          "2\xFF"
                                          "32768\xFF"
                                          "Νί");
    // Another window's game, saved by a program that knew no such record.
    const SettingsToWrite meanwhile =
        settings({{"Μαρία", 1, 0}, {"Υπολογιστής", 5, 6}, {"Νίκος", 5, 5}});
    // The last case shows that the game is added as a difference, not copied from kAfter: one loss
    // more turns the 5-6 of Υπολογιστής into 5-7, and Μαρία keeps her 1-0 but comes after the
    // game's two players.
    const Found cases[] = {
        {"the save got through, only the record was left", encoded(kAfter), encoded(kAfter),
         kAfter.Roster},
        {"the save did not get through", encoded(kBefore), encoded(kAfter), kAfter.Roster},
        {"pl.dat gone", std::nullopt, encoded(kAfter), kAfter.Roster},
        {"pl.dat damaged", damaged, encoded(kAfter), kAfter.Roster},
        {"pl.dat changed meanwhile",
         encoded(meanwhile),
         encoded(kAfter),
         {{"Νίκος", 6, 5}, {"Υπολογιστής", 5, 7}, {"Μαρία", 1, 0}}},
    };
    using Step = SettingsFile::EndingStep;
    const std::optional<Step> kills[] = {std::nullopt, Step::Recorded, Step::Replaced};
    for (const Found& c : cases) {
        for (Settler settler : {Settler::NextStart, Settler::AnotherWindowsSave}) {
            for (const std::optional<Step>& kill : kills) {
                SCOPED_TRACE(std::string(c.what) +
                             (settler == Settler::NextStart ? ", the next start"
                                                            : ", another window's save") +
                             (kill ? kill == Step::Recorded ? ", killed once recorded"
                                                            : ", killed once replaced"
                                   : ""));
                // All runs share one folder, so a record or a ".damaged" copy left by the last run
                // would spoil this one.
                for (const QString& name : QDir(dir.path()).entryList(QDir::Files))
                    QFile::remove(dir.filePath(name));
                prompts.shown.clear();
                // The other window read pl.dat before the game ended.
                put(encoded(kBefore));
                // Loaded before the record exists, so this window holds the old 5-5 roster in
                // memory when its save has to count the game.
                Table other = freshTable();
                SettingsFile otherFile(path());
                otherFile.load(other, prompts);

                put(c.settingsFile);
                ASSERT_TRUE(
                    writeGameEnding(keptPath(), {kBefore, kAfter, settingsDigest(c.recordedFor)}));
                bool killed = false;
                // An empty kill equals no step, so without one this never throws. The throw leaves
                // the load or save at that step and nothing after it runs.
                const auto until = [&kill, &killed](Step step) {
                    if (step != kill) return;
                    killed = true;
                    throw Killed{};
                };
                try {
                    if (settler == Settler::NextStart) {
                        Table t = freshTable();
                        SettingsFile file(path());
                        file.onEndingStep = until;
                        file.load(t, prompts);
                        // The table's roster is read from index 1, so RosterCount 2 means entries
                        // 1 and 2.
                        if (!kill) {
                            // The window started shows the game in its roster.
                            EXPECT_EQ(
                                shown({t.Roster.begin() + 1, t.Roster.begin() + 1 + t.RosterCount}),
                                shown(c.counted));
                        }
                    } else {
                        otherFile.onEndingStep = until;
                        // A change of this window's own, to tell its save apart from the counting
                        // of the game.
                        other.TableColor = 0x030201;
                        EXPECT_TRUE(otherFile.saveAtClose(other, prompts));
                    }
                } catch (const Killed&) {
                }
                // A kill that could not land (nothing to replace) is no kill.
                if (killed) {
                    // The start after the kill has no onEndingStep, so it runs through and must
                    // finish what was cut short.
                    Table t = freshTable();
                    SettingsFile(path()).load(t, prompts);
                }
                EXPECT_FALSE(QFile::exists(keptPath()));
                const SettingsContents file = decodeSettings(contents(path()));
                EXPECT_FALSE(file.damaged);
                EXPECT_EQ(shown(file.Roster), shown(c.counted));
                // Even a kill after Replaced leaves the old colour: the game goes into pl.dat
                // before the window's own settings do.
                const bool colourSaved = settler == Settler::AnotherWindowsSave && !killed;
                EXPECT_EQ(file.TableColor, colourSaved ? 0x030201 : kGreen);
                // A case without pl.dat holds nullopt, which equals no bytes, so it skips this.
                if (c.settingsFile == damaged) {
                    EXPECT_EQ(contents(path() + ".damaged"), damaged);
                    // Told, unless the kill came between setting it aside and the box.
                    if (kill != Step::Replaced) {
                        EXPECT_FALSE(prompts.shown.empty());
                    }
                }
                // Nothing is counted twice by later starts.
                const QByteArray settled = contents(path());
                // With the record gone, one more start must leave pl.dat the same to the byte.
                Table later = freshTable();
                SettingsFile(path()).load(later, prompts);
                EXPECT_EQ(contents(path()), settled);
            }
        }
    }
}

TEST_F(EndedGameTest, ARecordIsReadBackWholeOrNotAtAll) {
    const GameEnding ending{kBefore, settings({{"Ζωή", 1, 0}}), settingsDigest("x")};
    const QByteArray bytes = encodeGameEnding(ending);
    EXPECT_EQ(decodeGameEnding(bytes), ending);
    // Tries every shorter length, from 0 to one byte less than the whole.
    for (qsizetype size = 0; size < bytes.size(); ++size)
        ASSERT_FALSE(decodeGameEnding(bytes.left(size))) << size;
    // The length stays right here, so a change of one bit in any byte has to be noticed from the
    // contents.
    for (qsizetype at = 0; at < bytes.size(); ++at) {
        QByteArray changed = bytes;
        changed[at] = char(changed[at] ^ 0x10);
        ASSERT_FALSE(decodeGameEnding(changed)) << at;
    }
}

} // namespace
