// What a save writes when another window saved the same file meanwhile.
#include "storage/SettingsFileMerge.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

// "N:1-2 C:3-4": entries as name:wins-losses, entry 2 the computer.
std::vector<rpl> roster(const char* text) {
    std::vector<rpl> out;
    for (const QString& item : QString::fromUtf8(text).split(' ', Qt::SkipEmptyParts)) {
        const QStringList parts = item.split(':');
        // The last dash is the separator, so wins may be negative: "-2147483648-0" gives
        // -2147483648 wins and 0 losses. Losses cannot be negative in this notation.
        const qsizetype dash = parts[1].lastIndexOf('-');
        out.push_back(rpl{parts[0].toStdString(), parts[1].left(dash).toInt(),
                          parts[1].mid(dash + 1).toInt()});
    }
    return out;
}

// Cases that leave out the back and the colour get the same values on all sides, so only their
// rosters differ.
SettingsToWrite settings(const char* text, int back = 2, std::int32_t colour = kGreen) {
    return SettingsToWrite{back, colour, roster(text)};
}

// Writes the settings as one line in roster order, so a wrong order fails as a wrong count does,
// and a failure can be read at once.
std::string shown(const SettingsToWrite& s) {
    std::string out = std::to_string(s.BackStyle) + " " + std::to_string(s.TableColor) + " |";
    for (const rpl& e : s.Roster)
        out += " " + e.Name + ":" + std::to_string(e.Wins) + "-" + std::to_string(e.Losses);
    return out;
}

// A three-way merge: lastSaved is the common base, now is this window's state, and onDisk is what
// the file holds after the other window's save.
struct MergeCase {
    const char* what;
    SettingsToWrite onDisk, lastSaved, now, expected;
};

TEST(SettingsFileMerge, ThisWindowsChangesAreAppliedToTheFileAsItIsNow) {
    // Counts merge by difference. In the first case N goes from 5 to 6 wins here, and that one win
    // is added to the file's 5-6, giving 6-6. In the full roster M joins at the front, and N, last
    // in the file, drops out although this window still lists it. In the wrapping case 2147483647
    // plus one win becomes -2147483648. Back and colour merge separately: in the last case the
    // back is unchanged here, so the file's 3 stays, while the new colour replaces 255.
    const MergeCase cases[] = {
        {"the other window lost a game, this one won one", settings("N:5-6 C:6-5"),
         settings("N:5-5 C:5-5"), settings("N:6-5 C:5-6"), settings("N:6-6 C:6-6")},
        {"nothing changed here: the file stays as it is", settings("K:0-1 C:9-9 N:5-5", 4, 255),
         settings("N:5-5 C:5-5"), settings("N:5-5 C:5-5"), settings("K:0-1 C:9-9 N:5-5", 4, 255)},
        {"a new player on each side", settings("K:0-1 C:2-1 N:1-1"), settings("N:1-1 C:1-1"),
         settings("M:1-0 C:1-2 N:1-1"), settings("M:1-0 C:2-2 K:0-1 N:1-1")},
        {"one new name on both sides is one player", settings("M:0-1 C:2-1 N:1-1"),
         settings("N:1-1 C:1-1"), settings("M:1-0 C:1-2 N:1-1"), settings("M:1-1 C:2-2 N:1-1")},
        {"a full roster keeps ten, the least recent goes",
         settings("P8:0-1 C:8-0 P7:0-1 P6:0-1 P5:0-1 P4:0-1 P3:0-1 P2:0-1 P1:0-1 N:1-1"),
         settings("N:1-1 C:1-1"), settings("M:1-0 C:1-2 N:1-1"),
         settings("M:1-0 C:8-1 P8:0-1 P7:0-1 P6:0-1 P5:0-1 P4:0-1 P3:0-1 P2:0-1 P1:0-1")},
        {"a player made current without a game comes first", settings("N:1-2 C:2-1 Q:2-2"),
         settings("N:1-1 C:1-1 Q:2-2"), settings("Q:2-2 C:1-1 N:1-1"),
         settings("Q:2-2 C:2-1 N:1-2")},
        {"a player played earlier here keeps this window's order", settings("K:0-1 C:3-3 N:2-2"),
         settings("N:2-2 C:2-2"), settings("Q:0-1 C:4-2 N:3-2"),
         settings("Q:0-1 C:5-3 N:3-2 K:0-1")},
        {"a player the file lost is kept as this window knows them", settings("K:0-1 C:9-9"),
         settings("N:5-5 C:5-5"), settings("N:6-5 C:5-6"), settings("N:6-5 C:9-10 K:0-1")},
        {"a file without a roster", settings(""), settings(""), settings("N:1-0 C:0-1"),
         settings("N:1-0 C:0-1")},
        {"a name a hand-made file holds twice", settings("A:1-1 C:0-0 A:2-2 B:0-0"),
         settings("A:1-1 C:0-0 A:2-2"), settings("A:2-1 C:0-1 A:2-2"),
         settings("A:2-1 C:0-1 A:2-2 B:0-0")},
        {"a file of one entry does not make a player the computer", settings("B:1-1"),
         settings("A:0-0"), settings("A:1-0"), settings("A:1-0 Υπολογιστής:0-0 B:1-1")},
        {"counts wrap at 32 bits as the file's do", settings("N:2147483647-0 C:0-0"),
         settings("N:5-0 C:0-0"), settings("N:6-0 C:0-1"), settings("N:-2147483648-0 C:0-1")},
        {"the back and colour chosen here win", settings("N:1-1 C:1-1", 3, 255),
         settings("N:1-1 C:1-1"), settings("N:1-1 C:1-1", 7), settings("N:1-1 C:1-1", 7, 255)},
        {"the colour chosen here wins", settings("", 3, 255), settings(""),
         settings("", 2, 0x00102030), settings("", 3, 0x00102030)},
    };
    for (const MergeCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(shown(mergeSettings(c.onDisk, c.lastSaved, c.now)), shown(c.expected));
    }
}

} // namespace
