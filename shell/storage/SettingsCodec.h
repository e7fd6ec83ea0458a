#pragma once
// The bytes of pl.dat, without the file: what a run of bytes says, and the
// bytes that say a given set of settings. Needs only QtCore, so the fuzzer
// can drive it on its own.
#include "table/Table.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>
#include <vector>

inline constexpr char kSettingsHeader[] = "Liorka1.2";
inline constexpr char kFieldEnd = char(0xFF);
// An end-of-text mark from DOS days: what follows it is not part of the file.
inline constexpr char kTextEnd = char(0x1A);
// Card backs the card library can draw; the back chooser offers twelve of them.
inline constexpr int kBackDesigns = 13;

struct SettingsContents {
    // Each present only when the header was there and its field held a valid value.
    std::optional<int> BackStyle;
    std::optional<std::int32_t> TableColor;
    // Empty when an entry could not be read: a roster read in part is not used.
    std::vector<rpl> Roster;
    // The person should be told that the file is damaged.
    bool damaged = false;
};

// Never fails: whatever the bytes, the result says what could be used.
SettingsContents decodeSettings(QByteArrayView bytes);

struct SettingsToWrite {
    int BackStyle = 2;
    std::int32_t TableColor = kGreen;
    std::vector<rpl> Roster; // at most kRosterCapacity entries are written
    bool operator==(const SettingsToWrite&) const = default;
};

// nullopt when a name cannot be kept in Windows-1253 exactly.
std::optional<QByteArray> encodeSettings(const SettingsToWrite& settings);

// Field text as pl.dat reads it: a signed 32-bit decimal number, with
// leading blanks and a sign allowed and nothing else.
std::optional<std::int32_t> parseFieldNumber(QByteArrayView field);

// Windows-1253 at the file boundary. nullopt when the text holds something
// the other side cannot represent exactly.
std::optional<QByteArray> toWindows1253(QStringView text);
std::optional<QString> fromWindows1253(QByteArrayView bytes);
