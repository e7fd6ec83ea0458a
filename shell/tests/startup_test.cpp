// Program start: the refusal without card pictures, and a normal start to
// a shown, centred main window.
#include "app/Startup.h"
#include "cardctl/CardLibrary.h"
#include "testsupport/ScriptedPrompts.h"
#include "view/FirstPaint.h"
#include "window/MainWindow.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Sets an environment variable for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const QByteArray& value)
        : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
        qputenv(name, value);
    }
    ~ScopedEnv() {
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    bool had_;
    QByteArray old_;
};

class StartupTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(workDir.isValid());
        previousDir = QDir::currentPath();
        QDir::setCurrent(workDir.path());
    }
    void TearDown() override { QDir::setCurrent(previousDir); }

    QTemporaryDir workDir;
    QString previousDir;
    ScriptedPrompts prompts;
};

bool anyMainWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<TForm1*>(w)) return true;
    return false;
}

} // namespace

TEST_F(StartupTest, WithoutCardPicturesTheProgramRefusesAndWritesNothing) {
    QTemporaryDir emptyData;
    ASSERT_TRUE(emptyData.isValid());
    ScopedEnv dataDirs("XDG_DATA_DIRS", emptyData.path().toUtf8());
    ScopedEnv dataHome("XDG_DATA_HOME", emptyData.path().toUtf8());
    const QString missing = CardLibrary().missingFaceDeckFile();
    ASSERT_FALSE(missing.isEmpty());

    bool windowSeen = false;
    prompts.onShow = [&](const ScriptedPrompts::Shown&) {
        windowSeen = windowSeen || anyMainWindow();
    };
    const int code = startProgram(*qApp, prompts, {QStringLiteral("liorka")});

    EXPECT_EQ(code, 1); // as the manual page and --help say
    ASSERT_GE(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].icon, ShellPrompts::Icon::Error);
    EXPECT_EQ(prompts.shown[0].text,
              QStringLiteral("Το πρόγραμμα δεν μπορεί να εκτελεστεί γιατί λείπει ένα αρχείο (") +
                  missing + QStringLiteral(")."));
    EXPECT_FALSE(windowSeen);
    EXPECT_FALSE(anyMainWindow());
    EXPECT_TRUE(
        QDir(workDir.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
}

TEST_F(StartupTest, NormalStartShowsTheCentredWindowAndEndsWhenItCloses) {
    ASSERT_TRUE(CardLibrary().missingFaceDeckFile().isEmpty());
    bool shown = false;
    QPoint centre;
    QPoint screenCentre;
    TForm1* seen = nullptr;
    QTimer::singleShot(0, qApp, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* form = qobject_cast<TForm1*>(w); form && form->isVisible()) seen = form;
        if (seen) {
            shown = true;
            centre = seen->geometry().center();
            screenCentre = seen->screen()->availableGeometry().center();
            seen->close();
        }
        // Whatever happened, never leave the test waiting in the loop.
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    });
    const int code = startProgram(*qApp, prompts, {QStringLiteral("liorka")});

    EXPECT_EQ(code, 0);
    EXPECT_TRUE(shown);
    // Within the width of a window frame, which is not known before the show.
    EXPECT_LE((centre - screenCentre).manhattanLength(), 8)
        << centre.x() << ',' << centre.y() << ' ' << screenCentre.x() << ',' << screenCentre.y();
    EXPECT_TRUE(prompts.shown.empty());
    EXPECT_FALSE(QFile::exists(QStringLiteral("pl.dat")));
    EXPECT_FALSE(anyMainWindow());
}

// The start reads the decks of the faces and of the back in use in the
// background, so that the first deal reads none; it makes no picture of a
// card that is not on the table, which would cost memory before anything is
// dealt (1.4 MB at the table's own size, far more maximised).
TEST_F(StartupTest, TheStartReadsTheDecksAheadAndMakesOnlyThePicturesItShows) {
    // The default back is the face deck's own; back 1 comes from another deck.
    const struct {
        int backStyle;
        int decks;
    } cases[] = {{2, 1}, {1, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.backStyle);
        TForm1* form = nullptr;
        int parsedBeforeDeal = -1, rendersBeforeDeal = -1, parsedAfterDeal = -1, rendersInDeal = -1;
        bool dealt = false;
        // A start that never paints fails here rather than waiting for ever.
        QTimer::singleShot(30000, qApp, &QCoreApplication::quit);
        const auto check = [&] {
            // After what the start itself does once the window has painted.
            form->firstPaint().then([&] {
                {
                    CardLibrary& library = form->cardLibrary();
                    library.waitForBackgroundWork();
                    parsedBeforeDeal = library.parsedDeckCount();
                    rendersBeforeDeal = library.renderCount();
                    prompts.nameAnswers.push_back(QStringLiteral("Νίκος"));
                    form->Button1->click();
                    form->grab();
                    dealt = form->table().GameActive;
                    library.waitForBackgroundWork();
                    parsedAfterDeal = library.parsedDeckCount();
                    rendersInDeal = library.renderCount() - rendersBeforeDeal;
                    form->close();
                }
                QTimer::singleShot(0, qApp, &QCoreApplication::quit);
            });
        };
        const int code = startProgram(*qApp, prompts, {QStringLiteral("liorka")}, [&](TForm1& f) {
            form = &f;
            f.table().BackStyle = c.backStyle;
            f.firstPaint().then(check);
        });

        EXPECT_EQ(code, 0);
        EXPECT_EQ(parsedBeforeDeal, c.decks);
        EXPECT_LE(rendersBeforeDeal, 2);
        EXPECT_TRUE(dealt);
        EXPECT_EQ(parsedAfterDeal, parsedBeforeDeal);
        // The person's seven and the pile's top: the back was made ahead,
        // at the size of the table's cards.
        EXPECT_LE(rendersInDeal, 8);
        for (const QString& file : QDir(workDir.path()).entryList(QDir::Files | QDir::Hidden))
            QFile::remove(file); // the next start is a first one again
    }
}
