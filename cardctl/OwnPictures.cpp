#include "OwnPictures.h"

#include "CardTypes.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygon>
#include <array>

namespace {

// The standard 16-colour palette, in its usual order.
constexpr std::array<QRgb, 16> kVgaPalette = {
    0xff000000, 0xff800000, 0xff008000, 0xff808000, 0xff000080, 0xff800080, 0xff008080, 0xffc0c0c0,
    0xff808080, 0xffff0000, 0xff00ff00, 0xffffff00, 0xff0000ff, 0xffff00ff, 0xff00ffff, 0xffffffff,
};
constexpr QRgb kBlack = kVgaPalette[0];
constexpr QRgb kMaroon = kVgaPalette[1];
constexpr QRgb kGreen = kVgaPalette[2];
constexpr QRgb kNavy = kVgaPalette[4];
constexpr QRgb kTeal = kVgaPalette[6];
constexpr QRgb kSilver = kVgaPalette[7];
constexpr QRgb kRed = kVgaPalette[9];
constexpr QRgb kYellow = kVgaPalette[11];
constexpr QRgb kBlue = kVgaPalette[12];
constexpr QRgb kFuchsia = kVgaPalette[13];
constexpr QRgb kWhite = kVgaPalette[15];

// 5x7 glyphs of the letters of JOKER, one row per byte, high bit on the left.
struct Glyph {
    char letter;
    std::array<std::uint8_t, 7> rows;
};
constexpr std::array<Glyph, 5> kJokerGlyphs = {{
    {'J', {0b00111, 0b00010, 0b00010, 0b00010, 0b10010, 0b10010, 0b01100}},
    {'O', {0b01110, 0b10001, 0b10001, 0b10001, 0b10001, 0b10001, 0b01110}},
    {'K', {0b10001, 0b10010, 0b10100, 0b11000, 0b10100, 0b10010, 0b10001}},
    {'E', {0b11111, 0b10000, 0b10000, 0b11110, 0b10000, 0b10000, 0b11111}},
    {'R', {0b11110, 0b10001, 0b10001, 0b11110, 0b10100, 0b10010, 0b10001}},
}};
constexpr int kGlyphWidth = 5;
constexpr int kGlyphHeight = 7;
constexpr int kGlyphGap = 2;

// The word stacked letter by letter down the left edge; turned half round
// for the right edge, as on printed jokers.
void drawWord(QImage& image, QRgb colour) {
    for (int i = 0; i < int(kJokerGlyphs.size()); ++i) {
        const int top = 5 + i * (kGlyphHeight + kGlyphGap);
        for (int row = 0; row < kGlyphHeight; ++row)
            for (int col = 0; col < kGlyphWidth; ++col) {
                if (!(kJokerGlyphs[i].rows[row] & (1 << (kGlyphWidth - 1 - col)))) continue;
                const int x = 4 + col, y = top + row;
                image.setPixel(x, y, colour);
                image.setPixel(kCardWidth - 1 - x, kCardHeight - 1 - y, colour);
            }
    }
}

void drawJester(QPainter& p) {
    p.setPen(QColor(kBlack));

    // Hat: three flaps meeting on the band, each ending in a bell.
    const std::array<QPolygon, 3> flaps = {
        QPolygon({QPoint(22, 40), QPoint(14, 16), QPoint(33, 40)}),
        QPolygon({QPoint(28, 40), QPoint(35, 10), QPoint(42, 40)}),
        QPolygon({QPoint(37, 40), QPoint(56, 16), QPoint(48, 40)}),
    };
    const std::array<QRgb, 3> flapColours = {kRed, kBlue, kGreen};
    for (int i = 0; i < 3; ++i) {
        p.setBrush(QColor(flapColours[i]));
        p.drawPolygon(flaps[i]);
    }
    p.setBrush(QColor(kYellow));
    for (const QPoint tip : {QPoint(14, 16), QPoint(35, 10), QPoint(56, 16)})
        p.drawEllipse(tip, 3, 3);
    p.drawRect(21, 39, 28, 4);

    // Face.
    p.setBrush(QColor(kWhite));
    p.drawEllipse(QPoint(35, 55), 11, 11);
    p.setBrush(QColor(kBlack));
    p.drawRect(30, 51, 1, 2);
    p.drawRect(39, 51, 1, 2);
    p.setPen(QColor(kRed));
    p.setBrush(QColor(kRed));
    p.drawRect(26, 57, 2, 1);
    p.drawRect(42, 57, 2, 1);
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRect(29, 54, 12, 8), 200 * 16, 140 * 16);

    // Collar of alternating points.
    p.setPen(QColor(kBlack));
    for (int i = 0; i < 5; ++i) {
        const int left = 17 + i * 7;
        p.setBrush(QColor(i % 2 ? kNavy : kMaroon));
        p.drawPolygon(QPolygon({QPoint(left, 66), QPoint(left + 3, 78), QPoint(left + 7, 66)}));
    }
    p.setBrush(QColor(kTeal));
    p.drawRect(17, 65, 35, 2);

    // Body and a diamond at the foot of the card.
    p.setBrush(QColor(kFuchsia));
    p.drawPolygon(QPolygon({QPoint(25, 79), QPoint(45, 79), QPoint(49, 90), QPoint(21, 90)}));
    p.setBrush(QColor(kYellow));
    p.drawPolygon(QPolygon({QPoint(35, 81), QPoint(38, 85), QPoint(35, 89), QPoint(32, 85)}));
}

} // namespace

QImage jokerPicture() {
    // Drawn without antialiasing, so only palette colours ever appear and the
    // conversion below is exact.
    QImage canvas(kCardWidth, kCardHeight, QImage::Format_RGB32);
    canvas.fill(kWhite);
    {
        QPainter p(&canvas);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QColor(kSilver));
        p.drawRect(2, 2, kCardWidth - 5, kCardHeight - 5);
        drawJester(p);
    }
    drawWord(canvas, kRed);

    const QList<QRgb> colours(kVgaPalette.begin(), kVgaPalette.end());
    return canvas.convertToFormat(QImage::Format_Indexed8, colours,
                                  Qt::ThresholdDither | Qt::AvoidDither);
}

QImage markPicture(int number, QSize deviceSize) {
    QImage image(deviceSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(qreal(deviceSize.width()) / kCardWidth, qreal(deviceSize.height()) / kCardHeight);
    const QRectF area(14, 26, 43, 43);
    // A dark outline under a light stroke keeps the mark visible on any
    // table colour.
    for (const auto& [width, colour] :
         {std::pair{11.0, QColor(0, 0, 0, 160)},
          std::pair{7.0, number == kXMarkPicture ? QColor(220, 30, 30) : QColor(250, 250, 250)}}) {
        p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
        if (number == kXMarkPicture) {
            p.drawLine(area.topLeft(), area.bottomRight());
            p.drawLine(area.topRight(), area.bottomLeft());
        } else {
            p.drawEllipse(area);
        }
    }
    return image;
}
