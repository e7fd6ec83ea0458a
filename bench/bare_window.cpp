// The yardstick for start-up: a bare Qt window of the main window's size,
// from process start to its first map. scripts/startup_time.sh runs it
// beside the game.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare"));
    window.resize(808, 608);
    window.show();
    return app.exec();
}
