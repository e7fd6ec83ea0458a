#include "app/Startup.h"

#include "app/CommandLine.h"
#include "app/DataFolder.h"
#include "app/ExternalClose.h"
#include "app/QuitSignals.h"
#include "cardctl/CardLibrary.h"
#include "table/Random.h"
#include "view/FirstPaint.h"
#include "window/MainWindow.h"

#include <QApplication>
#include <QScreen>
#include <cstdio>

namespace {

void print(std::FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

} // namespace

std::optional<int> answerWithoutWindow(const QStringList& arguments, bool displayExists) {
    const CommandLine commandLine = readCommandLine(arguments);
    if (!commandLine.answer.isEmpty()) {
        print(stdout, commandLine.answer);
        return 0;
    }
    if (!commandLine.error.isEmpty() && !displayExists) {
        print(stderr, QCoreApplication::applicationName() + QStringLiteral(": ") +
                          commandLine.error + QLatin1Char('\n'));
        return kUsageFailure;
    }
    return std::nullopt;
}

bool displayNamedInEnvironment() {
    const auto named = [](const char* variable) { return !qEnvironmentVariableIsEmpty(variable); };
    if (named("DISPLAY") || named("WAYLAND_DISPLAY")) return true;
    // A box on these is never seen and would wait for ever.
    const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    return !platform.isEmpty() && !platform.startsWith(QLatin1String("offscreen")) &&
           !platform.startsWith(QLatin1String("minimal"));
}

int startProgram(QApplication& app, ShellPrompts& prompts, const QStringList& arguments,
                 const std::function<void(TForm1&)>& onMainWindow) {
    const CommandLine commandLine = readCommandLine(arguments);
    if (!commandLine.answer.isEmpty()) {
        print(stdout, commandLine.answer);
        return 0;
    }
    const DataFolder folder = commandLine.error.isEmpty() ? prepareDataFolder(commandLine)
                                                          : DataFolder{{}, commandLine.error};
    if (!folder.error.isEmpty()) {
        print(stderr, QCoreApplication::applicationName() + QStringLiteral(": ") + folder.error +
                          QLatin1Char('\n'));
        prompts.showBox(folder.error, ShellPrompts::Icon::Error);
        return kUsageFailure;
    }

    CardLibrary library;
    const QString missing = library.missingFaceDeckFile();
    if (!missing.isEmpty())
        prompts.showBox(
            QStringLiteral("Το πρόγραμμα δεν μπορεί να εκτελεστεί γιατί λείπει ένα αρχείο (%1).")
                .arg(missing),
            ShellPrompts::Icon::Error);

    if (const QScreen* screen = QGuiApplication::primaryScreen();
        screen && screen->geometry().width() < 800)
        prompts.showBox(QStringLiteral("Προτείνεται ανάλυση οθόνης 800*600 ή μεγαλύτερη."),
                        ShellPrompts::Icon::None);

    if (!missing.isEmpty()) return kCardDecksMissing;

    library.setErrorReporter([&prompts](const QString& message) {
        prompts.showBox(message, ShellPrompts::Icon::Error);
    });

    MersenneSource random;
    SystemClock clock;
    TForm1 Form1(library, prompts, random, clock, folder.settingsPath);
    // Until here a signal ends the program at once, with nothing yet to save.
    QuitSignals quitSignals;
    closeWhenAskedToEnd(app, quitSignals, Form1,
                        [&Form1] { Form1.settings().reportOnStandardError(); });
    if (onMainWindow) onMainWindow(Form1);
    Form1.centreOnScreen();
    Form1.show();

    // Once the table's first picture is painted: the decks of the faces and
    // of the back in use read, so that "Αρχή" does not wait for a deck to be
    // read. Here rather than on a worker, whose own memory would cost more
    // than the deck itself, in the moment after the window appears, before
    // a person can click. Once read, a face is made in about a tenth of a
    // millisecond: the faces are made as they are dealt, not all up front,
    // where they would hold 1.4 MB (and far more on a large table) for cards
    // that may never be seen. The dialogs are made when one is first wanted
    // (a few milliseconds then), not at every start.
    Form1.firstPaint().then([&library, &Form1] {
        for (int number : {1, backPictureNumber(Form1.table().BackStyle)}) {
            try {
                library.picture(number, Form1.devicePixelRatioF(), Form1.cardSize());
            } catch (const CardPictureError&) {
                // Told when a card of that deck is to be shown.
            }
        }
    });
    const int result = app.exec();
    library.waitForBackgroundWork();
    return result == 0 && Form1.settings().unsaved() ? kStatisticsNotSaved : result;
}
