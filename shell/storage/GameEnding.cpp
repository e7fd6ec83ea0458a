#include "storage/GameEnding.h"

#include "storage/SafeFiles.h"
#include "table/GameRecord.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <span>
#include <vector>

namespace {

// Far more than two rosters of ten take.
constexpr qint64 kLargestEnding = 1 << 16;
constexpr std::size_t kLongestName = 1024;
constexpr std::size_t kLongestDigest = 64;
const QString kEndingPrefix = QStringLiteral("liorka-ended-");
const QString kEndingSuffix = QStringLiteral(".dat");
constexpr std::size_t kLongestHistoryLines = 1 << 15;

void writeSettings(RecordWriter& out, const SettingsToWrite& settings) {
    out.i32(settings.BackStyle);
    out.i32(settings.TableColor);
    // Entries beyond kRosterCapacity are left out, so the count written is one that readSettings
    // accepts.
    const std::size_t count = std::min<std::size_t>(settings.Roster.size(), kRosterCapacity);
    out.u8(std::uint8_t(count));
    for (std::size_t i = 0; i < count; ++i) {
        const rpl& entry = settings.Roster[i];
        out.text(entry.Name);
        out.i32(entry.Wins);
        out.i32(entry.Losses);
    }
}

SettingsToWrite readSettings(RecordReader& in) {
    SettingsToWrite settings;
    settings.BackStyle = in.i32();
    settings.TableColor = in.i32();
    const std::uint8_t count = in.u8();
    // Marks the reader as failed, which keeps the loop below from running and makes
    // decodeGameEnding refuse the record. The in.ok() test likewise ends the loop at the first
    // entry cut short.
    if (count > kRosterCapacity) in.fail();
    for (int i = 0; i < count && in.ok(); ++i) {
        rpl entry;
        entry.Name = in.text(kLongestName);
        entry.Wins = in.i32();
        entry.Losses = in.i32();
        settings.Roster.push_back(std::move(entry));
    }
    return settings;
}

// A view without a copy: the bytes must outlive the span.
std::span<const std::uint8_t> bytesOf(QByteArrayView bytes) {
    return {reinterpret_cast<const std::uint8_t*>(bytes.data()), std::size_t(bytes.size())};
}

} // namespace

QByteArray settingsDigest(QByteArrayView settingsBytes) {
    return QCryptographicHash::hash(settingsBytes, QCryptographicHash::Sha256);
}

QByteArray encodeGameEnding(const GameEnding& ending) {
    std::vector<std::uint8_t> out;
    beginRecord(out, RecordName::GameEnded);
    RecordWriter body(out);
    body.bytes(bytesOf(ending.digest));
    writeSettings(body, ending.before);
    writeSettings(body, ending.after);
    body.text(ending.historyLines);
    sealRecord(out);
    return QByteArray(reinterpret_cast<const char*>(out.data()), qsizetype(out.size()));
}

std::optional<GameEnding> decodeGameEnding(QByteArrayView bytes) {
    std::span<const std::uint8_t> body;
    if (openRecord(bytesOf(bytes), body, RecordName::GameEnded) != RecordFault::None)
        return std::nullopt;
    RecordReader in(body);
    GameEnding ending;
    const std::span<const std::uint8_t> digest = in.bytes(kLongestDigest);
    ending.digest =
        QByteArray(reinterpret_cast<const char*>(digest.data()), qsizetype(digest.size()));
    ending.before = readSettings(in);
    ending.after = readSettings(in);
    // A record from before the history ends here.
    if (in.ok() && !in.atEnd()) ending.historyLines = in.text(kLongestHistoryLines);
    if (!in.ok() || !in.atEnd()) return std::nullopt;
    return ending;
}

std::optional<GameEnding> readGameEnding(const QString& keptPath) {
    // Anything but a regular file is the kept game's own business.
    const auto bytes = readRegularFile(keptPath, kLargestEnding);
    if (!bytes) return std::nullopt;
    return decodeGameEnding(*bytes);
}

bool writeGameEnding(const QString& keptPath, const GameEnding& ending) {
    const QByteArray bytes = encodeGameEnding(ending);
    return replaceWhole(keptPath, bytes);
}

QString newEndingPath(const QString& settingsPath) {
    // The time first, so that records sort in the order they were made; the
    // random part tells apart windows that write in the same millisecond.
    const QString name =
        kEndingPrefix +
        QStringLiteral("%1-%2")
            .arg(QDateTime::currentMSecsSinceEpoch(), 14, 10, QLatin1Char('0'))
            .arg(QRandomGenerator::system()->generate64(), 16, 16, QLatin1Char('0')) +
        kEndingSuffix;
    return QFileInfo(settingsPath).absoluteDir().filePath(name);
}

bool writeNewGameEnding(const QString& endingPath, const GameEnding& ending) {
    return createWhole(endingPath, encodeGameEnding(ending));
}

QStringList endingsBeside(const QString& settingsPath, const QString& keptPath) {
    QStringList found;
    if (readGameEnding(keptPath)) found << keptPath;
    const QDir folder = QFileInfo(settingsPath).absoluteDir();
    // Matched here rather than by a wildcard filter: QDir turns a filter into
    // a regular expression, and compiling one at each start costs the
    // expression engine's half a megabyte for one prefix and one suffix.
    // The filter matched regardless of case; so does this.
    const QStringList names =
        folder.entryList(QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDir::Name);
    for (const QString& name : names)
        if (name.size() >= kEndingPrefix.size() + kEndingSuffix.size() &&
            name.startsWith(kEndingPrefix, Qt::CaseInsensitive) &&
            name.endsWith(kEndingSuffix, Qt::CaseInsensitive))
            found << folder.filePath(name);
    return found;
}
