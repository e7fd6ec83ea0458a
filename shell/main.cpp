/*
 * Builds the application, then the prompts, which startProgram()'s callback attaches to the
 * window.
 */
#include "MainWindow.h"
#include "QtPrompts.h"
#include "Startup.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QtPrompts prompts;
    return startProgram(app, prompts, [&prompts](TForm1& window) { prompts.attach(window); });
}
