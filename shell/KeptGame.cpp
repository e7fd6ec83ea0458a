#include "KeptGame.h"

#include "LockFiles.h"
#include "MainWindow.h"
#include "OpponentChoice.h"
#include "SafeFiles.h"
#include "SettingsCodec.h"
#include "engine/KeptGameRecord.h"
#include "table/Match.h"
#include "table/Random.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <span>

namespace {

// A file larger than this is no kept game of ours (a record is a few kB).
constexpr qint64 kLargestRecord = 1 << 20;

// The name goes back into the roster and from there into pl.dat.
bool storableName(const std::string& name) {
    const QString text = QString::fromUtf8(name.data(), qsizetype(name.size()));
    return text.toStdString() == name && toWindows1253(text).has_value();
}

bool exists(const QString& path) {
    return nameTaken(path);
}

} // namespace

KeptGame::KeptGame(TForm1& form, const QString& settingsPath)
    : form_(form),
      path_(QFileInfo(settingsPath).absoluteDir().filePath(QString::fromLatin1(kKeptGameFileName))),
      lock_(path_ + QStringLiteral(".lock")) {
    // Held for as long as the game lasts; only a holder that has died leaves
    // a stale lock, however old.
    lock_.setStaleLockTime(0);
}

KeptGame::~KeptGame() = default;

bool KeptGame::take() {
    if (holds()) return true;
    return takeLock(lock_);
}

void KeptGame::restore() {
    removeLeftoverTemporaries(path_);
    if (!exists(path_) || !take()) return;
    Table& t = form_.table();
    onDisk_ = true;
    const auto bytes = readRegularFile(path_, kLargestRecord);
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
        return;
    }
    t = kept;
    // pl.dat holds the roster and every game counted; the player goes back
    // to the front of it as at the start of the game.
    fileName(t, t.PlayerName);
    t.random->moveTo(extras.generator);
    form_.opponent->resume(extras.strongOpponent, extras.computerClues, extras.personClues);
    finishedGames_ = t.PlayerGames + t.ComputerGames;
    t.ui.Label2 = kGameGoesOn;
}

void KeptGame::afterMove() {
    const Table& t = form_.table();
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
    OpponentChoice& opponent = *form_.opponent;
    if (refused_ || opponent.searching() || t.PlayerCount == 0 || t.ComputerCount == 0) return;
    if (!holds()) {
        // A kept game without a holder is a closed window's, for the next
        // start to bring back; it is not replaced by this one.
        refused_ = !take() || exists(path_);
        if (refused_) {
            if (holds()) lock_.unlock();
            return;
        }
    }
    opponent.learn();
    writeKeptGame(t, t.random->position(), opponent.strong(), opponent.computerClues(),
                  opponent.personClues(), bytes_);
    if (bytes_ == written_) return;
    if (write()) std::swap(bytes_, written_);
}

bool KeptGame::write() {
    // One rename replaces the previous position, so a kill at any instant
    // leaves that one or this one. A short write (a full disk) is caught
    // before the rename; the next move tries again.
    const bool written =
        replaceWhole(path_, QByteArrayView(reinterpret_cast<const char*>(bytes_.data()),
                                           qsizetype(bytes_.size())));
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
    ::moveAside(path_);
    onDisk_ = exists(path_);
}
