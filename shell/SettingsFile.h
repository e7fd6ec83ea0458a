#pragma once
// pl.dat: the card back, the table colour and the roster, kept from one run
// to the next. Fields end with the byte 0xFF; text is Windows-1253.
#include "ShellPrompts.h"
#include "table/Table.h"

#include <QByteArray>
#include <QString>

inline constexpr const char* kSettingsFileName = "pl.dat";

// Reads the file (in the current directory by default) into BackStyle,
// TableColor, Roster, RosterCount and PlayerName, warning through prompts
// where the file is damaged. A missing file changes nothing.
void loadSettingsAtStart(Table& t, ShellPrompts& prompts,
                         const QString& path = QString::fromLatin1(kSettingsFileName));

// The close rule: written only when a game was finished (or StatsDirty);
// atomically, so a failure leaves the old file whole and says so.
void saveSettingsAtClose(Table& t, ShellPrompts& prompts,
                         const QString& path = QString::fromLatin1(kSettingsFileName));
