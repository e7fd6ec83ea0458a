#pragma once
// pl.dat: the card back, the table colour and the roster, kept from one run
// to the next. Fields end with the byte 0xFF; text is Windows-1253.
#include "ShellPrompts.h"
#include "table/Table.h"

#include <QByteArray>
#include <QString>

inline constexpr const char* kSettingsFileName = "pl.dat";

class SettingsFile {
public:
    // The bare name by default: pl.dat in the current directory.
    explicit SettingsFile(QString path = QString::fromLatin1(kSettingsFileName));

    const QString& path() const { return path_; }

    // Reads the file into BackStyle, TableColor, Roster, RosterCount and
    // PlayerName, warning through prompts where the file is damaged. A
    // missing file changes nothing.
    void load(Table& t, ShellPrompts& prompts);

    // The close rule: written only when a game was finished (or StatsDirty);
    // atomically, so a failure leaves the old file whole and says so.
    void saveAtClose(Table& t, ShellPrompts& prompts);

    // Saves, as the close would, as soon as a game has been finished since
    // the last call, so that a kill or a crash before the close loses no
    // game. Cheap when no game has ended.
    void saveWhenGameEnded(Table& t, ShellPrompts& prompts);

    // Where a file that could not be read whole goes before it is replaced:
    // path + ".damaged", or with ".1", ".2", ... added when that is taken.
    static QString damagedCopyName(const QString& path);

private:
    QString path_;
    // The file on disk could not be read whole; it is moved aside, not
    // overwritten, by the first save.
    bool keepDamaged_ = false;
    int finishedGames_ = 0;
};
