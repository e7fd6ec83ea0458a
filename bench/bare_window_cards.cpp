// The yardstick for a start that brings back a kept game: a bare Qt window of
// the main window's size that paints fourteen faces of the deck the game
// uses, read and drawn at its first paint as the game does.
#include <QApplication>
#include <QPainter>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QWidget>
#include <memory>

namespace {

class CardsWindow : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        if (!deck_)
            deck_ = std::make_unique<QSvgRenderer>(QStandardPaths::locate(
                QStandardPaths::GenericDataLocation,
                QStringLiteral("carddecks/svg-standard/standard.svgz")));
        QPainter painter(this);
        painter.fillRect(rect(), QColor(0, 128, 0));
        for (int i = 0; i < 14; ++i) {
            const QString id = QString::number(i % 10 + 1) + (i < 7 ? "_heart" : "_spade");
            deck_->render(&painter, id, QRectF(40 + (i % 7) * 80, i < 7 ? 60 : 420, 71, 96));
        }
    }

private:
    std::unique_ptr<QSvgRenderer> deck_;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    CardsWindow window;
    window.setWindowTitle(QStringLiteral("bare cards"));
    window.resize(808, 608);
    window.show();
    return app.exec();
}
