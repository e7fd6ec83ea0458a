#include "storage/GameHistory.h"

#include "storage/SafeFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <string_view>

namespace {

// Ten thousand games and the sums take one or two megabytes; far more is
// no history of ours, and reading it would keep the game's end waiting.
constexpr qint64 kLargestHistory = 16 << 20;

std::string_view viewOf(const QByteArray& bytes) {
    return {bytes.constData(), std::size_t(bytes.size())};
}

} // namespace

QString historyPathBeside(const QString& settingsPath) {
    return QFileInfo(settingsPath).absoluteDir().filePath(QString::fromLatin1(kHistoryFileName));
}

PlayedGame playedGameOf(const Table& t, bool strongOpponent, const QDateTime& at) {
    PlayedGame game;
    quint64 id[2];
    QRandomGenerator::system()->fillRange(id);
    game.id = QByteArray(reinterpret_cast<const char*>(id), sizeof id).toHex().toStdString();
    game.ended = at.toUTC().toString(Qt::ISODate).toStdString();
    game.player = t.PlayerName;
    game.strongOpponent = strongOpponent;
    game.limit = t.GameLimit;
    // The side past the limit has lost.
    game.playerWon = t.ComputerScore > t.PlayerScore;
    game.playerPoints = t.PlayerScore;
    game.computerPoints = t.ComputerScore;
    game.rounds = t.RoundsPlayed;
    game.seconds = std::max<std::int32_t>(0, t.SecondsPlayed - t.GameStartSeconds);
    game.hints = t.HintsUsed;
    return game;
}

HistoryWrite addToHistory(const QString& historyPath, const QByteArray& lines) {
    const std::optional<std::vector<PlayedGame>> games = decodeGameLines(viewOf(lines));
    // Not lines this program wrote: nothing to add, and nothing to wait for.
    if (!games || games->empty()) return HistoryWrite::Written;
    HistoryWrite outcome = HistoryWrite::Written;
    GameHistory history;
    if (nameTaken(historyPath)) {
        // Anything but a regular file of a sane size (a FIFO, a directory,
        // a file grown past all bounds) cannot be read.
        const std::optional<QByteArray> bytes = readRegularFile(historyPath, kLargestHistory);
        std::optional<GameHistory> read = bytes ? decodeHistory(viewOf(*bytes)) : std::nullopt;
        if (read) {
            history = std::move(*read);
        } else {
            if (!moveAside(historyPath)) return HistoryWrite::CannotWrite;
            outcome = HistoryWrite::DamagedSetAside;
        }
    }
    bool added = false;
    for (const PlayedGame& game : *games)
        added = addGame(history, game) || added;
    if (!added && outcome == HistoryWrite::Written) return outcome;
    const std::string bytes = encodeHistory(history);
    if (!replaceWhole(historyPath, QByteArrayView(bytes.data(), qsizetype(bytes.size()))))
        return HistoryWrite::CannotWrite;
    return outcome;
}

std::optional<GameHistory> readHistory(const QString& historyPath) {
    if (!nameTaken(historyPath)) return GameHistory{};
    const std::optional<QByteArray> bytes = readRegularFile(historyPath, kLargestHistory);
    if (!bytes) return std::nullopt;
    return decodeHistory(viewOf(*bytes));
}
