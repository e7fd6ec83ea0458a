#pragma once
// The program's logo picture: small playing cards laid out as a "Λ" on the
// table, which the big label beside it completes to the name.
#include <QColor>
#include <QPixmap>
#include <QWidget>

inline constexpr int kLogoWidth = 140;
inline constexpr int kLogoHeight = 162;

// The cards on the table's colour, their shadows a darker shade of it.
QPixmap logoPicture(const QColor& table);

// Image1: the picture on the window's colour, drawn when first painted
// rather than when created, and again when the table's colour changes.
class LogoPicture : public QWidget {
    Q_OBJECT // its class name gives it the accessible role of a picture
        public : explicit LogoPicture(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap picture_;
    QColor pictureGround_;
};
