// A card given a size other than the pictures' 71x96: the picture is drawn
// from the deck's vector drawing at that size, never a small bitmap scaled,
// and a card of 71x96 is pixel for pixel the card of before.
#include "SoftEdges.h"
#include "TCards.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QSet>
#include <QTest>
#include <gtest/gtest.h>
#include <vector>

namespace {

const QColor kTable(0, 128, 0);

// A deck's picture lies on white paper, whatever its own corners; the
// program's own marks lie on the table.
QImage onTable(const QPixmap& pixmap, QSize size, bool paper = true) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(paper ? QColor(Qt::white) : kTable);
    QPainter painter(&image);
    if (pixmap.deviceIndependentSize().toSize() == size)
        painter.drawPixmap(0, 0, pixmap); // as the card draws it
    else
        painter.drawPixmap(QRect(QPoint(0, 0), size), pixmap);
    return image;
}

// Cards on a green table; each card shown, its first paint done.
class SizedCards : public ::testing::Test {
protected:
    void SetUp() override {
        table.resize(700, 500);
        table.setAutoFillBackground(true);
        QPalette palette = table.palette();
        palette.setColor(QPalette::Window, kTable);
        table.setPalette(palette);
        table.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&table));
    }
    TCards& card(int number, std::optional<QSize> size = std::nullopt) {
        cards.push_back(std::make_unique<TCards>(library, &table));
        TCards& c = *cards.back();
        if (number == kXMarkPicture) {
            c.setState(ctX);
        } else if (number >= 53) {
            c.setState(ctBack);
            c.setCardBackStyle(number - 52);
        } else if (number > 0) {
            c.setSuit(TCardSuit((number - 1) / 13));
            c.setValue((number - 1) % 13 + 1);
        } else {
            c.setState(ctJoker);
        }
        if (size) c.setCardSize(*size);
        c.move(10, 10);
        c.grab(); // the first paint, which sizes a card without a size
        return c;
    }
    // The card alone on the table.
    QImage shown(TCards& c) {
        for (const auto& other : cards)
            other->setVisible(other.get() == &c);
        return table.grab(c.geometry()).toImage().convertToFormat(QImage::Format_RGB32);
    }

    CardLibrary library;
    QWidget table;
    std::vector<std::unique_ptr<TCards>> cards;
};

const QRect kInsideNatural(2, 2, 67, 92);

int distinctColours(const QImage& image) {
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y));
    return int(colours.size());
}

} // namespace

TEST_F(SizedCards, AtTheDesignedSizeExactlyTheCardWithoutASize) {
    for (int number : {1, 38, 52, 54, 64, kXMarkPicture, 0}) {
        SCOPED_TRACE(number);
        TCards& plain = card(number);
        TCards& sized = card(number, kCardSize);
        EXPECT_EQ(plain.size(), kCardSize);
        EXPECT_EQ(sized.size(), kCardSize);
        const QImage expected = shown(plain);
        EXPECT_EQ(shown(sized), expected) << "frame and picture, every pixel";
        const QPixmap picture = number == 0 ? library.joker(1.0) : library.picture(number, 1.0);
        EXPECT_EQ(
            expected.copy(kInsideNatural),
            onTable(picture, kCardSize, number > 0 && number < kXMarkPicture).copy(kInsideNatural));
    }
}

TEST_F(SizedCards, LargerCardsAreDrawnFromTheVectorsAtTheirSize) {
    const QSize twice(142, 192);
    const QRect inside(4, 4, 134, 184);
    for (int number : {1, 38, 54, 64}) {
        SCOPED_TRACE(number);
        TCards& big = card(number, twice);
        EXPECT_EQ(big.size(), twice) << "a sized card keeps its size after painting";
        const QImage image = shown(big).copy(inside);
        // The library's picture at that size is the one a screen of ratio 2
        // gets, rendered from the drawing, not the small bitmap enlarged.
        const QPixmap sharp = library.picture(number, 1.0, twice);
        QImage hiDpi = library.picture(number, 2.0).toImage();
        hiDpi.setDevicePixelRatio(1);
        EXPECT_EQ(sharp.toImage(), hiDpi);
        EXPECT_EQ(image, onTable(sharp, twice).copy(inside));
        EXPECT_NE(image, onTable(library.picture(number, 1.0), twice).copy(inside));
    }
}

TEST_F(SizedCards, FrameGrowsWithTheCardWithRoundSoftCorners) {
    struct Case {
        QSize size;
        int unit; // the frame's line in logical pixels
    };
    const Case cases[] = {{{53, 72}, 1},   {{71, 96}, 1},   {{100, 135}, 1},
                          {{126, 171}, 2}, {{142, 192}, 2}, {{213, 288}, 3}};
    const QString black = QColor(Qt::black).name(), table = kTable.name();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size.width());
        const QImage image = shown(card(54, c.size));
        const int w = c.size.width(), h = c.size.height(), u = c.unit;
        const auto colour = [&](int x, int y) { return image.pixelColor(x, y).name(); };
        // The corner pixels themselves lie outside the round.
        for (const QPoint corner : {QPoint(0, 0), QPoint(w - 1, h - 1), QPoint(u - 1, u - 1),
                                    QPoint(w - u, h - u), QPoint(0, h - u), QPoint(w - u, 0)})
            EXPECT_EQ(colour(corner.x(), corner.y()), table) << corner.x() << "," << corner.y();
        // The straight lines, u wide, from where the round ends.
        for (const QPoint line : {QPoint(4 * u, 0), QPoint(w / 2, u - 1), QPoint(0, 4 * u),
                                  QPoint(u - 1, h / 2), QPoint(w - 1, h / 2), QPoint(w / 2, h - 1),
                                  QPoint(w - 1 - 4 * u, h - u), QPoint(w - u, h - 1 - 4 * u)})
            EXPECT_EQ(colour(line.x(), line.y()), black) << line.x() << "," << line.y();
        // Just inside the frame the picture begins.
        EXPECT_NE(colour(w / 2, u), black);
        EXPECT_NE(colour(u, h / 2), black);
        // Each corner is drawn with shades between the frame and the table.
        for (const QPoint corner : {QPoint(0, 0), QPoint(w - 4 * u, 0), QPoint(0, h - 4 * u),
                                    QPoint(w - 4 * u, h - 4 * u)}) {
            bool soft = false;
            for (int y = corner.y(); y < corner.y() + 4 * u; ++y)
                for (int x = corner.x(); x < corner.x() + 4 * u; ++x)
                    soft = soft || blendOfBlackAnd(image.pixelColor(x, y), kTable);
            EXPECT_TRUE(soft) << "corner at " << corner.x() << "," << corner.y();
        }
    }
}

// The mark of a card that has just arrived: a light band just inside the
// frame, a sixteenth of the card wide and never under three frame lines,
// the frame itself kept and the corner indexes left as they are.
TEST_F(SizedCards, TheJustArrivedBandGrowsWithTheCardInsideItsFrame) {
    struct Case {
        QSize size;
        int unit;
        int band;
    };
    const Case cases[] = {{{71, 96}, 1, 4}, {{142, 192}, 2, 9}, {{213, 288}, 3, 13}};
    const QString light = TCards::recentColour().name(), black = QColor(Qt::black).name();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size.width());
        TCards& marked = card(1, c.size); // the Ace of clubs: white at its edges
        const QImage plain = shown(marked);
        marked.setRecent(true);
        const QImage image = shown(marked);
        const int w = c.size.width(), h = c.size.height(), u = c.unit, b = c.band;
        const auto colour = [&](int x, int y) { return image.pixelColor(x, y).name(); };
        for (const QPoint inBand :
             {QPoint(w / 2, u), QPoint(w / 2, u + b - 1), QPoint(u, h / 2),
              QPoint(w - u - 1, h / 2), QPoint(w / 2, h - u - b), QPoint(w / 2, h - u - 1)})
            EXPECT_EQ(colour(inBand.x(), inBand.y()), light) << inBand.x() << "," << inBand.y();
        EXPECT_NE(colour(w / 2, u + b), light) << "no wider than its width";
        // Where the band meets a corner, the frame's round is drawn over it.
        for (const QPoint corner : {QPoint(u, h - 1 - u), QPoint(w - 1 - u, u)})
            EXPECT_LT(image.pixelColor(corner).lightness(), 100)
                << "the frame's rounded corner stays at " << corner.x() << "," << corner.y();
        EXPECT_EQ(colour(w / 2, u - 1), black);
        const QSize index(w / 5, h / 4);
        EXPECT_EQ(image.copy(QRect(QPoint(u, u), index)), plain.copy(QRect(QPoint(u, u), index)))
            << "the index at the top left is seen";
        const QRect turned(QPoint(w - u - index.width(), h - u - index.height()), index);
        EXPECT_EQ(image.copy(turned), plain.copy(turned)) << "and the one at the bottom right";
        EXPECT_EQ(image.copy(6 * u, 6 * u, w - 12 * u, h - 12 * u),
                  plain.copy(6 * u, 6 * u, w - 12 * u, h - 12 * u))
            << "the face inside is untouched";
        marked.setRecent(false);
        EXPECT_EQ(shown(marked), plain);
    }
}

TEST_F(SizedCards, ResizingBackRendersNothingAgain) {
    TCards& c = card(38, QSize(71, 96));
    for (const QSize size : {QSize(126, 171), QSize(89, 120)}) {
        c.setCardSize(size);
        c.grab();
    }
    const int rendered = library.renderCount();
    for (const QSize size : {QSize(71, 96), QSize(126, 171), QSize(89, 120)}) {
        c.setCardSize(size);
        EXPECT_EQ(c.size(), size);
        c.grab();
    }
    EXPECT_EQ(library.renderCount(), rendered);
    c.setCardSize(QSize(90, 122));
    c.grab();
    EXPECT_EQ(library.renderCount(), rendered + 1);
}

// A window resized through many sizes leaves none of their pictures behind:
// once no card shows a size, its pictures go a moment later. A picture
// asked for at a size no card has shown stays, as any other.
TEST_F(SizedCards, PicturesOfASizeNoCardShowsGoAMomentLater) {
    const QSize left(126, 171), now(89, 120);
    library.picture(40, 1.0, QSize(300, 406));
    const qint64 kept = 300 * 406 * 4;
    TCards& c = card(38, left);
    card(37, left);
    c.setCardSize(now);
    c.grab();
    const qint64 shown = library.cachedBytes();
    EXPECT_EQ(shown, kept + 2 * 126 * 171 * 4 + 89 * 120 * 4) << "one card still shows the size";
    cards.back()->setCardSize(now);
    cards.back()->grab();
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return library.cachedBytes() == kept + 2 * 89 * 120 * 4; }, 10000))
        << library.cachedBytes();
    const int rendered = library.renderCount();
    c.setCardSize(left);
    c.grab();
    EXPECT_EQ(library.renderCount(), rendered + 1) << "drawn again at the size left";
}

// While the picture of a new size is made in the background, the one of the
// old size stands in, scaled; then the sharp one.
TEST_F(SizedCards, DeferredResizeShowsTheOldPictureScaledUntilTheNewIsReady) {
    TCards& c = card(64, kCardSize);
    c.setDeferredLoading(true);
    library.waitForBackgroundWork();
    QCoreApplication::processEvents();
    const QSize bigger(106, 144);
    const QRect inside(2, 2, 102, 140);
    const int rendered = library.renderCount();
    c.setCardSize(bigger);
    const QImage standIn = shown(c).copy(inside);
    EXPECT_GT(distinctColours(standIn), 16) << "a picture, not the plain placeholder";

    library.waitForBackgroundWork();
    QCoreApplication::processEvents();
    EXPECT_EQ(library.renderCount(), rendered + 1);
    const QImage sharp = shown(c).copy(inside);
    EXPECT_EQ(sharp, onTable(library.picture(64, 1.0, bigger), bigger).copy(inside));
    EXPECT_NE(standIn, sharp);
}

TEST_F(SizedCards, TurningShowsTheOtherSideThenItsOwn) {
    struct Case {
        const char* what;
        int number;
        int otherSide;
    };
    const Case cases[] = {{"a face", 38, 53}, {"a back", 54, 1}};
    const QSize size(142, 192);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TCards& turning = card(c.number, size);
        const TCardState state = turning.State();
        const auto middle = [&] { return shown(turning).copy(QRect(66, 20, 10, 150)); };
        const auto pictureMiddle = [&](int number) {
            return onTable(library.picture(number, 1.0, size), size).copy(QRect(66, 20, 10, 150));
        };
        turning.setTurn(0);
        EXPECT_EQ(middle(), pictureMiddle(c.otherSide));
        turning.setTurn(0.25); // half as wide: the edges show the table
        EXPECT_EQ(shown(turning).pixelColor(20, 96).name(), kTable.name());
        EXPECT_EQ(turning.State(), state);
        turning.setTurn(0.5);
        const QImage edgeOn = shown(turning);
        EXPECT_EQ(edgeOn.pixelColor(71, 96).name(), kTable.name());
        turning.setTurn(1);
        EXPECT_EQ(middle(), pictureMiddle(c.number));
        turning.setTurn(0.1);
        turning.endTurn();
        EXPECT_FALSE(turning.turn());
        EXPECT_EQ(middle(), pictureMiddle(c.number));
    }
}
