#include "storage/KeptGame.h"

#include "storage/SettingsCodec.h"
#include "storage/SettingsFile.h"
#include "engine/KeptGameRecord.h"
#include "table/Match.h"
#include "table/Random.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <span>

namespace {

// A file larger than this is no kept game of ours (a record is a few kB).
constexpr qint64 kLargestRecord = 1 << 20;

std::optional<QByteArray> readWhole(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kLargestRecord) return std::nullopt;
    QByteArray bytes = file.read(kLargestRecord + 1);
    if (file.error() != QFileDevice::NoError || bytes.size() > kLargestRecord) return std::nullopt;
    return bytes;
}

// The name goes back into the roster and from there into pl.dat.
bool storableName(const std::string& name) {
    const QString text = QString::fromStdString(name);
    return text.toStdString() == name && toWindows1253(text).has_value();
}

bool exists(const QString& path) {
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

} // namespace

KeptGame::KeptGame(const QString& settingsPath)
    : path_(QFileInfo(settingsPath).absoluteDir().filePath(QString::fromLatin1(kKeptGameFileName))),
      lock_(path_ + QStringLiteral(".lock")) {
    // Held for as long as the game lasts; only a holder that has died leaves
    // a stale lock, however old.
    lock_.setStaleLockTime(0);
}

KeptGame::~KeptGame() = default;

bool KeptGame::take() {
    if (holds()) return true;
    return lock_.tryLock(0);
}

std::optional<KeptExtras> KeptGame::restore(Table& t) {
    if (!exists(path_) || !take()) return std::nullopt;
    onDisk_ = true;
    const auto bytes = QFileInfo(path_).isDir() ? std::nullopt : readWhole(path_);
    Table kept = t;
    KeptExtras extras;
    const RecordFault fault =
        bytes ? readKeptGame(std::span(reinterpret_cast<const std::uint8_t*>(bytes->constData()),
                                       std::size_t(bytes->size())),
                             kept, extras)
              : RecordFault::Truncated;
    if (fault != RecordFault::None || !storableName(kept.PlayerName)) {
        moveAside();
        lock_.unlock();
        t.ui.Label2 = kKeptGameDamaged;
        return std::nullopt;
    }
    t = kept;
    // pl.dat holds the roster and every game counted; the player goes back
    // to the front of it as at the start of the game.
    fileName(t, t.PlayerName);
    t.random->moveTo(extras.generator);
    finishedGames_ = t.PlayerGames + t.ComputerGames;
    t.ui.Label2 = kGameGoesOn;
    return extras;
}

void KeptGame::afterMove(const Table& t, bool thinking,
                         const std::function<OpponentMemory()>& learnt) {
    const int finished = t.PlayerGames + t.ComputerGames;
    const bool counted = finished > finishedGames_;
    finishedGames_ = finished;
    // A game counted in pl.dat must not come back to be counted again, so
    // the kept game goes before pl.dat is written.
    if (!t.GameActive || counted) {
        if (holds()) {
            remove();
            lock_.unlock();
        }
        refused_ = false;
        return;
    }
    // The computer is thinking, or a round has just gone out and its score
    // box is up: the move is not over, and the last position stands.
    if (refused_ || thinking || t.PlayerCount == 0 || t.ComputerCount == 0) return;
    if (!holds()) {
        // A kept game without a holder is a closed window's, for the next
        // start to bring back; it is not replaced by this one.
        refused_ = !take() || exists(path_);
        if (refused_) {
            if (holds()) lock_.unlock();
            return;
        }
    }
    const OpponentMemory opponent = learnt();
    writeKeptGame(t, t.random->position(), opponent.strongOpponent, opponent.computerClues,
                  opponent.personClues, bytes_);
    if (bytes_ == written_) return;
    if (write()) std::swap(bytes_, written_);
}

bool KeptGame::write() {
    // One rename replaces the previous position, so a kill at any instant
    // leaves that one or this one. A short write (a full disk) is caught
    // before the rename; the next move tries again.
    QSaveFile file(path_);
    const auto size = qint64(bytes_.size());
    const bool written =
        file.open(QIODevice::WriteOnly) &&
        file.write(reinterpret_cast<const char*>(bytes_.data()), size) == size && file.flush() &&
        file.size() == size && file.commit();
    if (written) onDisk_ = true;
    return written;
}

void KeptGame::remove() {
    if (!onDisk_) return;
    QFile::remove(path_);
    onDisk_ = exists(path_);
    written_.clear();
}

void KeptGame::moveAside() {
    // Never over another file: a rename that would replace one is refused.
    for (int attempt = 0; attempt < 1000; ++attempt) {
        const QString target = SettingsFile::damagedCopyName(path_);
        if (QFile::rename(path_, target)) break;
        if (!exists(target)) break;
    }
    onDisk_ = exists(path_);
}
