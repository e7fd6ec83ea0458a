#include "storage/KeptGame.h"

#include "engine/KeptGameRecord.h"
#include "storage/GameEnding.h"
#include "storage/LeftoverFiles.h"
#include "storage/LockFiles.h"
#include "storage/SafeFiles.h"
#include "storage/SettingsCodec.h"
#include "table/Match.h"
#include "table/Random.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <span>
#include <string_view>

namespace {

// A file larger than this is no kept game of ours (a record is a few kB).
constexpr qint64 kLargestRecord = 1 << 20;

// The name goes back into the roster and from there into pl.dat.
bool storableName(const std::string& name) {
    const QString text = QString::fromStdString(name);
    return text.toStdString() == name && toWindows1253(text).has_value();
}

bool exists(const QString& path) {
    return nameTaken(path);
}

// A window holds the kept game's lock a moment at a close or when its game
// is counted; one that holds it longer plays its game.
constexpr std::chrono::milliseconds kRestoreWait{1000};

void tellOnStandardError(const QString& text) {
    const QString line =
        QCoreApplication::applicationName() + QStringLiteral(": ") + text + QLatin1Char('\n');
    std::fputs(line.toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
}

} // namespace

QString KeptGame::pathBeside(const QString& settingsPath) {
    return QFileInfo(settingsPath).absoluteDir().filePath(QString::fromLatin1(kKeptGameFileName));
}

KeptGame::KeptGame(const QString& settingsPath)
    : path_(pathBeside(settingsPath)), lock_(path_ + QStringLiteral(".lock")) {}

KeptGame::~KeptGame() = default;

bool KeptGame::take(std::chrono::milliseconds wait) {
    if (holds()) return true;
    const bool taken = lock_.take(wait);
    if (!lock_.setAside().isEmpty() && !toldSetAside_) {
        toldSetAside_ = true;
        tellOnStandardError(QDir::toNativeSeparators(lock_.path()) +
                            QStringLiteral(": δεν ήταν κανονικό αρχείο· μπήκε στην άκρη ως ") +
                            QDir::toNativeSeparators(lock_.setAside()));
    }
    return taken;
}

std::optional<KeptExtras> KeptGame::restore(Table& t) {
    removeLeftoverTemporaries(path_);
    // A window that holds the lock is either playing the game on or about
    // to let it go (closing, or finding it counted): the wait outlasts the
    // second case, so a start just after a close still brings it back.
    if (!exists(path_) || !take(kRestoreWait)) return std::nullopt;
    // A game that ended on its way into pl.dat: the next save counts it.
    if (readGameEnding(path_)) {
        lock_.release();
        return std::nullopt;
    }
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
        lock_.release();
        t.ui.Label2 = kKeptGameDamaged;
        return std::nullopt;
    }
    t = kept;
    // pl.dat holds the roster and every game counted; the player goes back
    // to the front of it as at the start of the game.
    fileName(t, t.PlayerName);
    t.random->moveTo(extras.generator);
    finishedGames_ = t.PlayerGames + t.ComputerGames;
    // A game brought back before says so already: said once, not twice.
    std::string said = t.ui.Label2;
    if (said.starts_with(kGameGoesOn)) said.erase(0, std::string_view(kGameGoesOn).size());
    if (said.starts_with(' ')) said.erase(0, 1);
    t.ui.Label2 = kGameGoesOn;
    if (!said.empty() && said != kStartPrompt) t.ui.Label2 += ' ' + said;
    recent_.resume(t, extras.marks);
    // What was read is what is on disk: the first render does not write it
    // again unless the game it keeps has changed.
    written_.assign(bytes->begin(), bytes->end());
    writtenSeconds_ = t.SecondsPlayed;
    return extras;
}

bool KeptGame::gameEnded(const Table& t) const {
    return holds() && t.PlayerGames + t.ComputerGames > finishedGames_;
}

void KeptGame::afterMove(Table& t, bool computerThinking, const Learnt& learnt) {
    recent_.follow(t);
    const int finished = t.PlayerGames + t.ComputerGames;
    const bool counted = finished > finishedGames_;
    finishedGames_ = finished;
    if (!t.GameActive || counted) {
        if (holds()) {
            // A game counted went with the save that counted it, which
            // may have left its record for the next save to finish. Still
            // in progress on disk, it would come back to be counted again.
            if (!counted || !readGameEnding(path_))
                remove();
            else
                onDisk_ = false;
            written_.clear();
            lock_.release();
        }
        refused_ = false;
        return;
    }
    if (!mayWrite(t, computerThinking)) return;
    if (!holds()) {
        // A kept game without a holder is a closed window's, for the next
        // start to bring back; it is not replaced by this one.
        if (!take()) {
            refused_ = true;
            // Not another window's lock: none can be made here at all.
            if (lock_.unusable()) cannotKeep(t);
            return;
        }
        if (exists(path_)) {
            refused_ = true;
            lock_.release();
            return;
        }
    }
    const OpponentMemory opponent = learnt();
    if (onlyTimeHasPassed(t, opponent)) return;
    writeKeptGame(t, t.random->position(), opponent.strongOpponent, opponent.computerClues,
                  opponent.personClues, bytes_, recent_.marks());
    if (write()) {
        std::swap(bytes_, written_);
        writtenSeconds_ = t.SecondsPlayed;
    } else {
        cannotKeep(t);
    }
}

void KeptGame::atClose(const Table& t, bool computerThinking, const Learnt& learnt) {
    if (!holds() || !onDisk_ || !t.GameActive || !mayWrite(t, computerThinking)) return;
    const OpponentMemory opponent = learnt();
    writeKeptGame(t, t.random->position(), opponent.strongOpponent, opponent.computerClues,
                  opponent.personClues, bytes_, recent_.marks());
    if (bytes_ != written_ && write()) {
        std::swap(bytes_, written_);
        writtenSeconds_ = t.SecondsPlayed;
    }
}

bool KeptGame::mayWrite(const Table& t, bool computerThinking) const {
    // The computer is thinking, or a round has just gone out and its score
    // box is up: the move is not over, and the last position stands. A
    // hint being searched does not hold the person's move back.
    return !refused_ && !computerThinking && t.PlayerCount != 0 && t.ComputerCount != 0;
}

bool KeptGame::onlyTimeHasPassed(const Table& t, const OpponentMemory& opponent) {
    // A second on the clock is no move: written, it would cost a synced
    // write and a rename every second while nobody plays.
    if (written_.empty()) return false;
    if (asWritten_)
        *asWritten_ = t;
    else
        asWritten_.emplace(t);
    asWritten_->SecondsPlayed = writtenSeconds_;
    writeKeptGame(*asWritten_, t.random->position(), opponent.strongOpponent,
                  opponent.computerClues, opponent.personClues, bytes_, recent_.marks());
    return bytes_ == written_;
}

void KeptGame::cannotKeep(Table& t) {
    if (toldCannotKeep_) return;
    toldCannotKeep_ = true;
    t.ui.Label2 = kCannotKeepGame;
    tellOnStandardError(QDir::toNativeSeparators(path_) + QStringLiteral(": ") +
                        QString::fromUtf8(kCannotKeepGame));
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
    removeDurably(path_);
    onDisk_ = exists(path_);
    written_.clear();
}

void KeptGame::moveAside() {
    ::moveAside(path_);
    onDisk_ = exists(path_);
}
