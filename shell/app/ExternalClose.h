#pragma once
// When the system asks the program to end (a quit signal, the end of the
// desktop session, the application quitting), the main window is closed as
// its close button would close it: the close-time save runs and no question
// is asked.
#include <functional>

class QGuiApplication;
class QWidget;
class QuitSignals;

// Dialogs open at that moment are closed first (a question gets its "No"),
// and the window only once their event loops have returned, so that the
// move they interrupted is complete before the close-time save.
void closeFromOutside(QWidget& mainWindow);

// beforeClosing runs first, so that the close can tell it was not asked by
// a person (and shows no box that nobody would answer).
void closeWhenAskedToEnd(QGuiApplication& app, QuitSignals& quitSignals, QWidget& mainWindow,
                         const std::function<void()>& beforeClosing = {});
