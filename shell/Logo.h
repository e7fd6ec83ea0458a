#pragma once
// The program's logo picture: small playing cards laid out as a "Λ" on the
// green table, which the big white label beside it completes to the name.
#include <QPixmap>
#include <QWidget>

inline constexpr int kLogoWidth = 140;
inline constexpr int kLogoHeight = 162;

QPixmap logoPicture();

// Image1: the picture, drawn when first painted rather than when created.
class LogoPicture : public QWidget {
    Q_OBJECT // its class name gives it the accessible role of a picture
        public : explicit LogoPicture(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap picture_;
};
