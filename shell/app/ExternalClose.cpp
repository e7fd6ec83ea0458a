#include "app/ExternalClose.h"

#include "app/QuitSignals.h"

#include <QApplication>
#include <QPointer>
#include <QSessionManager>
#include <QThread>
#include <QTimer>
#include <QWidget>

namespace {

// Enough for any stack of dialogs the program opens; a dialog that will not
// go is hidden, which ends its event loop all the same.
constexpr int kMostDialogs = 16;
constexpr int kRetryMilliseconds = 20;

void closeOpenDialogs() {
    for (int i = 0; i < kMostDialogs; ++i) {
        QWidget* open = QApplication::activePopupWidget();
        if (!open) open = QApplication::activeModalWidget();
        if (!open) return;
        open->close();
        if (open->isVisible()) open->hide();
    }
}

void closeWhenUnwound(const QPointer<QWidget>& window) {
    if (!window) return;
    closeOpenDialogs();
    // Inside a dialog's loop the handler that opened it has not finished.
    if (QThread::currentThread()->loopLevel() > 1) {
        QTimer::singleShot(kRetryMilliseconds, window, [window] { closeWhenUnwound(window); });
        return;
    }
    window->close();
}

} // namespace

void closeFromOutside(QWidget& mainWindow) {
    closeWhenUnwound(QPointer<QWidget>(&mainWindow));
}

void closeWhenAskedToEnd(QGuiApplication& app, QuitSignals& quitSignals, QWidget& mainWindow,
                         const std::function<void()>& beforeClosing) {
    const auto close = [&mainWindow, beforeClosing](bool fromOutside) {
        if (beforeClosing) beforeClosing();
        if (fromOutside)
            closeFromOutside(mainWindow);
        else
            mainWindow.close();
    };
    QObject::connect(&quitSignals, &QuitSignals::received, &mainWindow,
                     [close](int) { close(true); });
    // Qt 5 closed every window here by itself; a game has nothing to ask at
    // logout, so it does the same.
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &mainWindow,
                     [close](QSessionManager&) { close(true); });
    // A quit that did not come through the window (the session manager's
    // last word, for one) still saves what the close would save.
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &mainWindow, [close] { close(false); });
}
