#pragma once
// The program's logo picture: small playing cards laid out as a "Λ" on the
// table, which the big label beside it completes to the name.
#include <QColor>
#include <QPixmap>
#include <QWidget>

inline constexpr int kLogoWidth = 140;
inline constexpr int kLogoHeight = 162;

// The cards on the table's colour, their shadows a darker shade of it;
// drawn at a size other than its own for a table that is grown or shrunk,
// and for the screen's device pixel ratio, so that it stays sharp.
QPixmap logoPicture(const QColor& table, QSize size = QSize(kLogoWidth, kLogoHeight),
                    qreal devicePixelRatio = 1.0);

// Image1: the picture on the window's colour, at the widget's size, drawn
// when first painted rather than when created, and again when the table's
// colour or the widget's size changes.
class LogoPicture : public QWidget {
    Q_OBJECT // its class name gives it the accessible role of a picture
        public : explicit LogoPicture(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap picture_;
    QColor pictureGround_;
};
