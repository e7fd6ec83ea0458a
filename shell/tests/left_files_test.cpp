// What kills and odd hands leave beside pl.dat and the kept game: lock files
// of windows that are gone, a FIFO or a socket in a file's place, temporary
// files of a write cut short. None of them stops a start or a save.
#include "LeftFiles.h"
#include "MainWindowFixture.h"
#include "storage/KeptGame.h"
#include "storage/LockFiles.h"
#include "storage/SettingsCodec.h"
#include "storage/SettingsFile.h"

#include <QFileInfo>
#include <QLabel>
#include <QRegularExpression>
#include <QTimer>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

// Binding is what creates the entry in the folder, and closing the descriptor does not remove it,
// so a socket nobody listens on stays at the path. The result is false when the name is too long,
// when no socket can be had, or when bind fails, as it does on a name already taken.
bool makeSocket(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // A name that would fill the whole array is refused too, so at least one zero byte of the
    // cleared address still ends the copied path.
    if (std::size_t(name.size()) >= sizeof address.sun_path) return false;
    std::copy(name.begin(), name.end(), address.sun_path);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const bool bound =
        fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    if (fd >= 0) ::close(fd);
    return bound;
}

class LeftFilesTest : public MainWindowTest {
protected:
    QString keptPath() const { return dir.filePath(QString::fromLatin1(kKeptGameFileName)); }

    // The program started again in the same folder.
    void restart() {
        // The old window must be gone before the new one is built: assigning alone would construct
        // the new window while the old one still lived. The boxes are cleared in between, so the
        // list afterwards holds what the new start showed and nothing from the closing.
        window.reset();
        prompts.shown.clear();
        window = std::make_unique<TForm1>(library, prompts, random, clock);
        // A whole day, 86,400,000 ms, which still fits an int: the timer does not fire during a
        // test, and moves happen when the test makes them.
        window->Timer1->setInterval(24 * 3600 * 1000);
    }

    // A game left by a closed window, kept on disk with no holder.
    QByteArray keepAGame() {
        // Returns with no window open, so a caller has to call restart() before it touches the
        // window or t() again.
        restart();
        startGame(QStringLiteral("Μαρία"));
        window->FormClick(t().NextDraw);
        window->passbClick();
        window.reset();
        return fileBytes(keptPath());
    }

    // The name is the one keepAGame() starts with, so a game begun under another name does not
    // pass for the kept one.
    bool restored() const {
        return window->Label2->text().startsWith(QString::fromUtf8(kGameGoesOn)) &&
               window->table().GameActive && window->table().PlayerName == "Μαρία";
    }
};

struct LeftLock {
    const char* what;
    QByteArray lock;
    std::chrono::seconds age;
};

// Whatever a window that is gone left in a lock file: a lock file is no
// lock, only the flock on it is.
std::vector<LeftLock> leftLocks() {
    const QByteArray ended = lockContentsFor(endedProcess());
    return {
        {"empty, left by a kill", "", 3s},
        {"of an earlier version's window that has ended", ended, 3s},
        {"empty, just made", "", 0s},
    };
}

TEST_F(LeftFilesTest, TheKeptGameComesBackPastTheLockOfAWindowThatIsGone) {
    for (const LeftLock& c : leftLocks()) {
        SCOPED_TRACE(c.what);
        const QString lock = keptPath() + ".lock";
        // Without this a later round would begin with the game of the round before, which
        // keepAGame()'s own restart would bring back.
        for (const QString& name : {keptPath(), lock})
            QFile::remove(name);
        const QByteArray kept = keepAGame();
        // Makes sure that a game really was written before the lock is put beside it, so a failure
        // further down is about the lock.
        ASSERT_GT(kept.size(), 100);
        putFile(lock, c.lock, c.age);
        restart();
        EXPECT_TRUE(restored());
        // Taking the lock leaves the contents of the file as they were.
        EXPECT_EQ(fileBytes(lock), c.lock);
        // And it is kept on: nothing stands in the way of the next start.
        window.reset();
        // This start reads what the window just closed has kept, not the file made by keepAGame().
        restart();
        EXPECT_TRUE(restored());
        window.reset();
    }
}

TEST_F(LeftFilesTest, ASaveGoesPastTheLockOfAWindowThatIsGone) {
    for (const LeftLock& c : leftLocks()) {
        SCOPED_TRACE(c.what);
        const QString lock = settingsPath() + ".lock";
        for (const QString& name : {settingsPath(), lock})
            QFile::remove(name);
        putFile(lock, c.lock, c.age);
        SettingsFile settings(settingsPath());
        Table table(prompts, random, clock);
        // Cleared before the load, so the check for no boxes covers the load as well as the save.
        // pl.dat was removed above, so a missing settings file must not bring up a box either.
        prompts.shown.clear();
        settings.load(table, prompts);
        table.TableColor = 255;
        EXPECT_TRUE(settings.saveAtClose(table, prompts));
        EXPECT_TRUE(prompts.shown.empty()) << prompts.lastText().toStdString();
        // Read back from the disk, not from the table, so the save is shown to have reached the
        // file.
        EXPECT_EQ(decodeSettings(fileBytes(settingsPath())).TableColor, 255);
        EXPECT_EQ(fileBytes(lock), c.lock);
    }
}

// make puts the odd thing at path and may use folder for whatever has to lie elsewhere. fifo is
// true for the link as well, since opening the link would open the FIFO behind it. sameKind()
// compares the text of what, so rewording it changes that check.
struct OddFile {
    const char* what;
    std::function<bool(const QString& path, const QString& folder)> make;
    bool fifo;
};

const OddFile kOddFiles[] = {
    {"a FIFO",
     [](const QString& path, const QString&) {
         return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
     },
     true},
    {"a link to a FIFO",
     [](const QString& path, const QString& folder) {
         const QString fifo = folder + "/elsewhere.fifo";
         return ::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0 && QFile::link(fifo, path);
     },
     true},
    {"a socket", [](const QString& path, const QString&) { return makeSocket(path); }, false},
    {"a folder", [](const QString& path, const QString&) { return QDir().mkdir(path); }, false},
};

// The same thing as was made, moved aside: what a link points to stays where it was.
bool sameKind(const QFileInfo& moved, const OddFile& odd) {
    // The link has to be asked about first: its fifo flag is true, but lstat looks at the link
    // itself and would not report a FIFO.
    if (QString(odd.what).startsWith("a link")) return moved.isSymLink();
    struct stat status {};
    if (::lstat(QFile::encodeName(moved.filePath()).constData(), &status) != 0) return false;
    if (odd.fifo) return S_ISFIFO(status.st_mode);
    return QString(odd.what) == "a socket" ? S_ISSOCK(status.st_mode) : S_ISDIR(status.st_mode);
}

TEST_F(LeftFilesTest, AnythingButARegularFileInPlaceOfPlDatIsSetAsideAndTheStartGoesOn) {
    for (const OddFile& odd : kOddFiles) {
        SCOPED_TRACE(odd.what);
        window.reset();
        QTemporaryDir folder;
        const QString path = settingsPath();
        // The path must be free here, because mkfifo, bind, mkdir and link all refuse a name that
        // exists. That is why each round ends by removing both the new pl.dat and the thing set
        // aside.
        ASSERT_TRUE(odd.make(path, folder.path()));
        // Resolved before the start, while the thing is still in its place; for the link this
        // gives the FIFO it points to.
        const QString fifo = odd.fifo ? QFileInfo(path).canonicalFilePath() : QString();
        {
            // Set up before the start and kept until the window is gone, so an open during the
            // save at closing is noticed too. For the socket and the folder it stays empty and the
            // check on it passes.
            std::optional<FifoWatch> watch;
            if (odd.fifo) watch.emplace(fifo);
            restart();
            ASSERT_EQ(prompts.shown.size(), 1u);
            EXPECT_EQ(prompts.lastText(), QStringLiteral("Λάθος στο αρχείο στατιστικών."));
            t().TableColor = 255;
            window->close();
            window.reset();
            EXPECT_FALSE(watch && watch->opened()) << "the start opened the FIFO to read it";
        }
        EXPECT_EQ(decodeSettings(fileBytes(path)).TableColor, 255);
        // isFile() follows links, so the second test is needed to tell a new regular file from a
        // link to one.
        EXPECT_TRUE(QFileInfo(path).isFile() && !QFileInfo(path).isSymLink());
        EXPECT_TRUE(sameKind(QFileInfo(path + ".damaged"), odd));
        ASSERT_TRUE(QFile::remove(path));
        const QString moved = path + ".damaged";
        // QFile::remove does not delete a folder. isDir() follows links, so a link is ruled out
        // before anything is removed recursively.
        if (QFileInfo(moved).isDir() && !QFileInfo(moved).isSymLink())
            ASSERT_TRUE(QDir(moved).removeRecursively());
        else
            ASSERT_TRUE(QFile::remove(moved));
    }
}

TEST_F(LeftFilesTest, AnythingButARegularFileInPlaceOfTheKeptGameIsSetAsideAndTheStartGoesOn) {
    for (const OddFile& odd : kOddFiles) {
        SCOPED_TRACE(odd.what);
        window.reset();
        QTemporaryDir folder;
        ASSERT_TRUE(odd.make(keptPath(), folder.path()));
        const QString fifo = odd.fifo ? QFileInfo(keptPath()).canonicalFilePath() : QString();
        {
            std::optional<FifoWatch> watch;
            if (odd.fifo) watch.emplace(fifo);
            restart();
            // Unlike a bad pl.dat, this is told in the label, and no box is shown.
            EXPECT_EQ(window->Label2->text(), QString::fromUtf8(kKeptGameDamaged));
            EXPECT_TRUE(prompts.shown.empty());
            EXPECT_FALSE(watch && watch->opened()) << "the start opened the FIFO to read it";
        }
        EXPECT_TRUE(sameKind(QFileInfo(keptPath() + ".damaged"), odd));
        // And a game is kept as ever.
        startGame();
        window->FormClick(t().NextDraw);
        // One drawn card is enough for the game to be on disk, with the window still open.
        EXPECT_TRUE(QFileInfo(keptPath()).isFile());
        // The answer is queued before the click that uses it. Giving the game up matters for the
        // next round, whose make needs the kept game's path free.
        prompts.yesNoAnswers.push_back(true);
        window->Button1Click();
        const QString moved = keptPath() + ".damaged";
        if (QFileInfo(moved).isDir() && !QFileInfo(moved).isSymLink())
            ASSERT_TRUE(QDir(moved).removeRecursively());
        else
            ASSERT_TRUE(QFile::remove(moved));
    }
}

TEST_F(LeftFilesTest, AnythingButARegularFileInPlaceOfALockIsSetAsideAndNamed) {
    for (const char* lockName : {"pl.dat.lock", "liorka-game.dat.lock"}) {
        for (const OddFile& odd : kOddFiles) {
            SCOPED_TRACE(std::string(lockName) + ", " + odd.what);
            window.reset();
            QTemporaryDir folder;
            const QString lock = dir.filePath(lockName);
            QFile::remove(lock); // made by a save of the round before
            ASSERT_TRUE(odd.make(lock, folder.path()));
            const QString fifo = odd.fifo ? QFileInfo(lock).canonicalFilePath() : QString();
            {
                std::optional<FifoWatch> watch;
                if (odd.fifo) watch.emplace(fifo);
                // One session serves both locks: the draw has the game kept and the changed colour
                // has the settings saved, so whichever lock was replaced is needed on the way.
                restart();
                startGame();
                window->FormClick(t().NextDraw);
                t().TableColor = 255;
                window->close();
                window.reset();
                EXPECT_FALSE(watch && watch->opened()) << "the lock's FIFO was opened";
            }
            // The game is kept and the colour saved, past the lock set aside.
            EXPECT_TRUE(QFileInfo(keptPath()).isFile());
            EXPECT_EQ(decodeSettings(fileBytes(settingsPath())).TableColor, 255);
            EXPECT_TRUE(QFileInfo(lock).isFile() && !QFileInfo(lock).isSymLink());
            EXPECT_TRUE(sameKind(QFileInfo(lock + ".damaged"), odd));
            // pl.dat's lock is named in the box that tells of it.
            if (QString(lockName) == "pl.dat.lock") {
                ASSERT_FALSE(prompts.shown.empty());
                EXPECT_TRUE(prompts.lastText().contains(lockName))
                    << prompts.lastText().toStdString();
            }
            // The game and the settings go too, so the next round does not start with a restored
            // game. Plain removals are not asserted, since a name may already be absent.
            for (const QString& name : {keptPath(), lock, lock + ".damaged", settingsPath()}) {
                if (QFileInfo(name).isDir() && !QFileInfo(name).isSymLink())
                    ASSERT_TRUE(QDir(name).removeRecursively());
                else
                    QFile::remove(name);
            }
        }
    }
}

TEST_F(LeftFilesTest, ALinkToARegularFileIsReadAndWrittenThrough) {
    window.reset();
    QTemporaryDir elsewhere;
    const QString real = elsewhere.filePath("pl.dat");
    SettingsToWrite settings;
    settings.BackStyle = 3;
    putFile(real, encodeSettings(settings).value_or(""), 0s);
    ASSERT_TRUE(QFile::link(real, settingsPath()));
    restart();
    EXPECT_TRUE(prompts.shown.empty());
    EXPECT_EQ(t().BackStyle, 3);
    t().TableColor = 255;
    window->close();
    window.reset();
    // The save must not put a new file in place of the link; the contents are therefore read from
    // the real file below.
    EXPECT_TRUE(QFileInfo(settingsPath()).isSymLink());
    const SettingsContents written = decodeSettings(fileBytes(real));
    // This value was only ever in the linked file, so finding it beside the new colour shows that
    // the load and the save both went through the link.
    EXPECT_EQ(written.BackStyle, 3);
    EXPECT_EQ(written.TableColor, 255);

    const QByteArray kept = keepAGame();
    const QString realKept = elsewhere.filePath("kept");
    // keepAGame() has closed the window, so nothing writes to the path between the move and the
    // making of the link.
    ASSERT_TRUE(QFile::rename(keptPath(), realKept));
    ASSERT_TRUE(QFile::link(realKept, keptPath()));
    restart();
    EXPECT_TRUE(restored());
}

TEST_F(LeftFilesTest, TemporaryFilesOfWritesCutShortAreRemovedAtStart) {
    window.reset();
    // Six letters of either case, as Qt draws them: a word in one case, or
    // a capital and small letters, is one of its names too.
    const QStringList ours = {"pl.dat.AbCdEf", "pl.dat.xYZwvu", "liorka-game.dat.QwErTy",
                              "pl.dat.backup", "pl.dat.BACKUP", "pl.dat.Before"};
    // Names that are not quite ours.
    const QStringList others = {"pl.dat.AbCdEfG", "pl.dat.AbC1Ef", "pl.dat.damaged",
                                "other.dat.AbCdEf", "pl.dat.Bäcküp"};
    // Each file holds its own name, so the comparison later shows that a file left alone is also
    // unchanged.
    const auto put = [this](const QStringList& names) {
        for (const QString& name : names)
            putFile(dir.filePath(name), name.toUtf8(), 60s);
    };
    put(ours);
    put(others);
    // A link named as ours points elsewhere: not ours to remove.
    ASSERT_TRUE(QFile::link(dir.filePath("pl.dat.damaged"), dir.filePath("pl.dat.LnKtOo")));
    // A folder stays as well, although its ending is six letters like those of the files to be
    // removed.
    ASSERT_TRUE(QDir(dir.path()).mkdir("pl.dat.DiReCt"));
    restart();
    QStringList left = others;
    left << "pl.dat.LnKtOo"
         << "pl.dat.DiReCt";
    // The rest of the folder: the fixture's settings of the opponent.
    QStringList mine = QDir(dir.path())
                           .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System)
                           .filter(QRegularExpression("^(pl|liorka|other)(?!.*\\.lock$)"));
    // Both lists are sorted because the folder's order is not that of the names above. Neither
    // pl.dat nor the kept game is expected, so the start must not have created them; lock files
    // are filtered out.
    mine.sort();
    left.sort();
    EXPECT_EQ(mine.join(' ').toStdString(), left.join(' ').toStdString());
    for (const QString& name : others)
        EXPECT_EQ(fileBytes(dir.filePath(name)), name.toUtf8());

    // Another window is writing its own now: they stay while it holds the lock.
    window.reset();
    put(ours);
    // These stand in for the other window. They are locals, so both locks are held until the test
    // ends, past the start and the checks after it.
    KernelLock keptLock(keptPath() + ".lock"), settingsLock(settingsPath() + ".lock");
    ASSERT_TRUE(keptLock.tryTake() && settingsLock.tryTake());
    restart();
    for (const QString& name : ours)
        EXPECT_TRUE(QFile::exists(dir.filePath(name))) << name.toStdString();
}

} // namespace
