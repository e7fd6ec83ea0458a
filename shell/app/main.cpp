#include "window/MainWindow.h"
#include "dialogs/QtPrompts.h"
#include "app/Startup.h"
#include "app/Translations.h"
#include "speech/ReaderApplication.h"

int main(int argc, char** argv) {
    // The per-user data folder is named after these: ~/.local/share/liorka/.
    QCoreApplication::setApplicationName(QStringLiteral("liorka"));
    QCoreApplication::setOrganizationName(QString());
    QCoreApplication::setApplicationVersion(QStringLiteral("1.2"));
    // --help and --version over ssh or in a package check, where there is no
    // display for QApplication to open.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (const auto status = answerWithoutWindow(arguments, displayNamedInEnvironment()))
        return *status;

    ReaderApplication app(argc, argv);
    // Ties the window to liorka.desktop, whose name and icon the desktop shows
    // (on Wayland the app id; on X11 the window class already matches).
    QGuiApplication::setDesktopFileName(QStringLiteral("liorka"));
    const QtTranslations translations(app);
    QtPrompts prompts;
    return startProgram(app, prompts, QCoreApplication::arguments(),
                        [&prompts](TForm1& window) { prompts.attach(window); });
}
