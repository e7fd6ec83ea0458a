/*
 * Checks the card files and the screen width, then builds the main window and runs the event loop,
 * whose exit code it returns. A missing card file ends the start with code 1 before any window is
 * built.
 */
#include "Startup.h"

#include "MainWindow.h"
#include "cardctl/CardLibrary.h"
#include "table/Random.h"

#include <QApplication>
#include <QScreen>

int startProgram(QApplication& app, ShellPrompts& prompts,
                 const std::function<void(TForm1&)>& onMainWindow) {
    CardLibrary library;
    const QString missing = library.missingFaceDeckFile();
    if (!missing.isEmpty())
        prompts.showBox(
            QStringLiteral("Το πρόγραμμα δεν μπορεί να εκτελεστεί γιατί λείπει ένα αρχείο (%1).")
                .arg(missing),
            ShellPrompts::Icon::Error);

    // Only the width counts: 799 brings the advice, 800 does not, and the start goes on either
    // way.
    if (const QScreen* screen = QGuiApplication::primaryScreen();
        screen && screen->geometry().width() < 800)
        prompts.showBox(QStringLiteral("Προτείνεται ανάλυση οθόνης 800*600 ή μεγαλύτερη."),
                        ShellPrompts::Icon::None);

    if (!missing.isEmpty()) return 1;

    // Declared before the window, which keeps using them, so that they are destroyed after it.
    MersenneSource random;
    SystemClock clock;
    TForm1 Form1(library, prompts, random, clock);
    if (onMainWindow) onMainWindow(Form1);
    Form1.centreOnScreen();
    Form1.show();
    return app.exec();
}
