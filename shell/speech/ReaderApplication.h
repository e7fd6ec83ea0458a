#pragma once
// The program's application object. A window that has the keyboard back
// because a dialog of ours over it closed is not announced to screen
// readers as a window arriving: Orca says a window's name whenever one
// becomes active, so the person would hear "Λιόρκα." each time a box or a
// dialog goes. The focus inside the window is told as always, and Orca
// takes the window for the active one from it; coming from another program
// the window is announced, and its name said, as any window's.
#include <QApplication>

// `window` is told to screen readers by its focus alone, not as a window
// arriving: a box whose text has the focus, read once.
void announceByFocusOnly(QWidget& window);

class ReaderApplication final : public QApplication {
public:
    ReaderApplication(int& argc, char** argv) : QApplication(argc, argv) {}

    bool notify(QObject* receiver, QEvent* event) override;

private:
    // A dialog of ours closed while the program had the keyboard: the next
    // window of ours to become active is only coming back.
    bool dialogClosed_ = false;
};
