/*
 * Checks a card widget from its unpainted start to its pixels, its clicks and its error reports.
 * Most tests share a fixture that shows one card on a green table and counts the card's paints. A
 * test changes the card through its setters, lets queued events run where the result depends on
 * them, then reads the stored value, the paint count or a grabbed image. Expected pictures come
 * from the library the card itself paints from, so what is tested is which picture lands where.
 * Tests that need an unpainted card or empty data folders build their own library and cards.
 */
#include "TCards.h"

#include "DataDirFixture.h"
#include "SoftEdges.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QSignalSpy>
#include <QTest>
#include <memory>
#include <vector>

namespace {

class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        // Returning false passes the event on, so the card still paints while it is being counted.
        return false;
    }
};

// palette() hands out a copy, so the changed colour takes effect only once it is set back on the
// widget.
void setBackground(QWidget& widget, QColor colour) {
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, colour);
    widget.setPalette(palette);
}

// A card on a coloured table, shown, its first paint done.
class CardOnTable : public ::testing::Test {
protected:
    // The counter is installed last, after the window is exposed and the queue has run, so the
    // paints of showing the card are not in its count.
    void SetUp() override {
        table.resize(200, 200);
        table.setAutoFillBackground(true);
        setBackground(table, kTable);
        card.move(10, 20);
        table.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&table));
        settle();
        card.installEventFilter(&counter);
    }
    // A repaint asked for with update() is a queued event, and handling one event can post
    // another, hence several passes instead of one.
    void settle() {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    // The card as it appears on the table, in its own logical pixels.
    QImage shown() {
        // Grabbing the table, not the card, brings in the colour behind the round corners. It also
        // paints the card, so a test that counts paints must not call this between its reset and
        // its check. The fixed format matters because images of different formats do not compare
        // equal.
        return table.grab(card.geometry()).toImage().convertToFormat(QImage::Format_RGB32);
    }

    static inline const QColor kTable{0, 128, 0};
    CardLibrary library;
    QWidget table;
    // Declared after the table, so it is destroyed first and leaves the table's list of children;
    // otherwise the table would delete a child it does not own on the heap.
    TCards card{library, &table};
    PaintCounter counter;
};

} // namespace

// A card has a provisional 30x30 until its first paint gives it the size of its picture. grab()
// forces that paint without the table ever being shown.
TEST(TCardsStart, DefaultsAndSizeBeforeAndAfterTheFirstPaint) {
    CardLibrary library;
    QWidget table;
    TCards card(library, &table);
    EXPECT_EQ(card.Suit(), csClubs);
    EXPECT_EQ(card.Value(), 1);
    EXPECT_EQ(card.State(), ctFront);
    EXPECT_EQ(card.CardBackStyle(), 1);
    EXPECT_EQ(card.size(), QSize(30, 30));
    card.grab();
    EXPECT_EQ(card.size(), QSize(71, 96));
}

// Creating cards and setting them up must stay cheap: no card is painted here, so no deck may be
// parsed. Asking for a missing face deck comes before the count, so that question must not parse
// one either.
TEST(TCardsStart, SixtyCardsParseNoDeck) {
    CardLibrary library;
    QWidget table;
    std::vector<std::unique_ptr<TCards>> cards;
    for (int id = 1; id <= 60; ++id) {
        cards.push_back(std::make_unique<TCards>(library, &table));
        cards.back()->Tag = id;
        cards.back()->setState(ctBack);
        cards.back()->setCardBackStyle(id % 13 + 1);
        // id % 13 + 1 stays within 1 to 13, the range both setters accept: 12 gives 13, 13 gives 1
        // and 60 gives 9.
        cards.back()->setValue(id % 13 + 1);
    }
    EXPECT_TRUE(library.missingFaceDeckFile().isEmpty());
    EXPECT_EQ(library.parsedDeckCount(), 0);
}

// Values and back styles outside 1 to 13 are ignored and the old one stays, whereas a state or
// suit out of range is stored as given and repaints. The order of the cases matters too: value and
// suit change while the face is up, the style while the back is.
TEST_F(CardOnTable, SettersStoreAndRepaintOnlyOnChange) {
    struct Case {
        const char* what;
        std::function<void(TCards&)> write;
        std::function<int(const TCards&)> read;
        int expected;
        bool repaints;
    };
    const auto value = [](const TCards& c) { return c.Value(); };
    const auto style = [](const TCards& c) { return c.CardBackStyle(); };
    const auto state = [](const TCards& c) { return int(c.State()); };
    const auto suit = [](const TCards& c) { return int(c.Suit()); };
    // Run in order: each case starts from the state the one before left.
    const std::vector<Case> cases = {
        {"Value 5", [](TCards& c) { c.setValue(5); }, value, 5, true},
        {"Value 5 again", [](TCards& c) { c.setValue(5); }, value, 5, false},
        {"Value 0", [](TCards& c) { c.setValue(0); }, value, 5, false},
        {"Value 14", [](TCards& c) { c.setValue(14); }, value, 5, false},
        {"Value 13", [](TCards& c) { c.setValue(13); }, value, 13, true},
        {"Value 1", [](TCards& c) { c.setValue(1); }, value, 1, true},
        {"Suit spades", [](TCards& c) { c.setSuit(csSpades); }, suit, csSpades, true},
        {"Suit spades again", [](TCards& c) { c.setSuit(csSpades); }, suit, csSpades, false},
        {"State back", [](TCards& c) { c.setState(ctBack); }, state, ctBack, true},
        {"State back again", [](TCards& c) { c.setState(ctBack); }, state, ctBack, false},
        {"Style 2", [](TCards& c) { c.setCardBackStyle(2); }, style, 2, true},
        {"Style 2 again", [](TCards& c) { c.setCardBackStyle(2); }, style, 2, false},
        {"Style 0", [](TCards& c) { c.setCardBackStyle(0); }, style, 2, false},
        {"Style 14", [](TCards& c) { c.setCardBackStyle(14); }, style, 2, false},
        {"Style 13", [](TCards& c) { c.setCardBackStyle(13); }, style, 13, true},
        {"State joker", [](TCards& c) { c.setState(ctJoker); }, state, ctJoker, true},
        {"State out of range", [](TCards& c) { c.setState(TCardState(9)); }, state, 9, true},
        {"Suit out of range", [](TCards& c) { c.setSuit(TCardSuit(7)); }, suit, 7, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        counter.paints = 0;
        c.write(card);
        settle();
        EXPECT_EQ(c.read(card), c.expected);
        // Only whether a paint came is compared, not how many, since Qt may merge several update
        // requests into one paint.
        EXPECT_EQ(counter.paints > 0, c.repaints);
    }
}

TEST_F(CardOnTable, ShowsThePictureOfItsState) {
    struct Case {
        TCardState state;
        TCardSuit suit;
        int value;
        int backStyle;
        int number;
    };
    // A face's number is 13 times its suit plus its value: the king of hearts is 2 * 13 + 13 = 39,
    // the ace of spades 3 * 13 + 1 = 40. A back is 52 plus its style, so style 13 gives 65, and
    // the suit and value set beside it play no part.
    const Case cases[] = {
        {ctFront, csSpades, 1, 1, 40},    {ctFront, csHearts, 13, 1, 39},
        {ctFront, csDiamonds, 12, 1, 25}, {ctFront, csClubs, 11, 1, 11},
        {ctBack, csClubs, 1, 2, 54},      {ctBack, csHearts, 5, 13, 65},
        {ctX, csClubs, 1, 1, 67},         {ctO, csClubs, 1, 1, 68},
    };
    // Two pixels are left out on each side, 71 - 4 by 96 - 4, so the frame does not enter the
    // comparison of pictures.
    const QRect inside(2, 2, 67, 92);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        card.setState(c.state);
        card.setSuit(c.suit);
        card.setValue(c.value);
        card.setCardBackStyle(c.backStyle);
        EXPECT_EQ(card.pictureNumber(), c.number);

        // The picture as drawn over this table, against what the card shows.
        QImage expected(71, 96, QImage::Format_RGB32);
        expected.fill(kTable);
        // The painter is a temporary that ends with this statement, so the drawing is finished
        // before the image is read.
        QPainter(&expected).drawPixmap(0, 0, library.picture(c.number, 1.0));
        EXPECT_EQ(shown().copy(inside), expected.copy(inside));
    }
    card.setState(ctJoker);
    EXPECT_EQ(shown().copy(inside),
              library.joker(1.0).toImage().convertToFormat(QImage::Format_RGB32).copy(inside));
}

TEST_F(CardOnTable, RoundedFrameFollowsTheTableColour) {
    const QColor black(Qt::black);
    const auto checkFrame = [&](const QImage& image, QColor behind) {
        const int w = 71, h = 96;
        for (const QPoint corner :
             {QPoint(0, 0), QPoint(0, h - 1), QPoint(w - 1, 0), QPoint(w - 1, h - 1)})
            EXPECT_EQ(image.pixelColor(corner).name(), behind.name())
                << corner.x() << "," << corner.y();
        // Over the green table a pure green shade passes from 7 to 121: 64 is half of 128, so t is
        // 0.5, while black gives 0 and the bare table 1, both outside 0.05 to 0.95.
        for (const QPoint soft :
             {QPoint(1, 0), QPoint(0, 1), QPoint(w - 2, 0), QPoint(w - 1, h - 2), QPoint(1, h - 1)})
            EXPECT_TRUE(blendOfBlackAnd(image.pixelColor(soft), behind))
                << soft.x() << "," << soft.y() << " "
                << image.pixelColor(soft).name().toStdString();
        for (const QPoint dark : {QPoint(4, 0), QPoint(w - 5, 0), QPoint(0, 4), QPoint(0, h - 5),
                                  QPoint(35, h - 1), QPoint(w - 1, 48)})
            EXPECT_EQ(image.pixelColor(dark).name(), black.name()) << dark.x() << "," << dark.y();
    };
    card.setState(ctBack);
    checkFrame(shown(), kTable);

    const QColor red(0xc0, 0x20, 0x20);
    // Only the table changes here and no setter of the card is called, so the corners must take
    // their colour from what lies behind, not from one kept earlier.
    setBackground(table, red);
    settle();
    checkFrame(shown(), red);
}

TEST_F(CardOnTable, FrameIsInLogicalPixelsOnHighDensityScreens) {
    // 142x192 device pixels at ratio 2 are the card's 71x96 logical ones, so a frame line of one
    // logical pixel covers device rows 0 and 1, and row 2 already belongs to the picture.
    QImage device(142, 192, QImage::Format_RGB32);
    device.setDevicePixelRatio(2.0);
    device.fill(kTable);
    card.render(&device);
    for (const QPoint p : {QPoint(0, 0), QPoint(1, 1), QPoint(141, 191), QPoint(140, 190)})
        EXPECT_EQ(device.pixelColor(p).name(), kTable.name()) << p.x() << "," << p.y();
    for (const QPoint p : {QPoint(70, 0), QPoint(70, 1), QPoint(0, 90), QPoint(1, 90),
                           QPoint(140, 90), QPoint(141, 90), QPoint(70, 191)})
        EXPECT_EQ(device.pixelColor(p).name(), QColor(Qt::black).name()) << p.x() << "," << p.y();
    EXPECT_NE(device.pixelColor(70, 2).name(), QColor(Qt::black).name()) << "two lines, no more";
    // The round is drawn at the screen's own pixels: a soft edge one device
    // pixel wide, not two.
    int shades = 0;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            shades += blendOfBlackAnd(device.pixelColor(x, y), kTable);
    EXPECT_GE(shades, 4);
}

// On a screen of ratio 1.5 a card's edges fall on part pixels: the card is
// still one piece, nothing behind it showing through where the parts of its
// drawing meet. Drawn over two colours, it is the same inside its round.
TEST_F(CardOnTable, NoSeamsOnPartPixels) {
    const auto shownOver = [&](QColor behind) {
        // At ratio 1.5 the card is 106.5 by 144 device pixels and starts at 1.5, so it ends at 108
        // and 145.5, within this image.
        QImage device(110, 147, QImage::Format_RGB32);
        device.setDevicePixelRatio(1.5);
        device.fill(behind);
        // At (1, 1), half a device pixel off the grid; its own paint alone.
        card.render(&device, QPoint(1, 1), QRegion(), QWidget::DrawChildren);
        return device;
    };
    QPainterPath inside;
    // Starts two device pixels inside the card's edge at 1.5, which keeps the soft outer edge,
    // where the background may show, out of the count.
    inside.addRoundedRect(QRectF(3.5, 3.5, 103, 140), 4, 4);
    for (const TCardState state : {ctBack, ctFront}) {
        SCOPED_TRACE(int(state));
        card.setState(state);
        // The two images differ only in the colour filled in first, so a pixel that differs lets
        // some of that colour through.
        const QImage green = shownOver(kTable), red = shownOver(QColor(200, 0, 0));
        int through = 0;
        for (int y = 0; y < green.height(); ++y)
            for (int x = 0; x < green.width(); ++x)
                if (inside.contains(QPointF(x + 0.5, y + 0.5)) &&
                    green.pixel(x, y) != red.pixel(x, y))
                    ++through;
        EXPECT_EQ(through, 0);
        // The round's own soft edge does show what lies behind.
        EXPECT_NE(green.pixel(2, 2), red.pixel(2, 2));
    }
}

TEST_F(CardOnTable, LeftClickInsideEmitsClicked) {
    QSignalSpy clicks(&card, &TCards::clicked);
    QTest::mouseClick(&card, Qt::LeftButton, {}, QPoint(30, 40));
    EXPECT_EQ(clicks.count(), 1);
    QTest::mouseClick(&card, Qt::RightButton, {}, QPoint(30, 40));
    EXPECT_EQ(clicks.count(), 1);
    QTest::mousePress(&card, Qt::LeftButton, {}, QPoint(30, 40));
    // (100, 140) lies outside the 71x96 card, so this release ends the press without a click. The
    // lone release further down shows that the press is not remembered.
    QTest::mouseRelease(&card, Qt::LeftButton, {}, QPoint(100, 140));
    EXPECT_EQ(clicks.count(), 1) << "released off the card";
    QTest::mouseRelease(&card, Qt::LeftButton, {}, QPoint(30, 40));
    EXPECT_EQ(clicks.count(), 1) << "a release without a press";
}

using TCardsWithoutDecks = DataDirFixture;

TEST_F(TCardsWithoutDecks, FailedPaintIsReportedOnceAndSkipsTheRest) {
    // Built in the test body, after SetUp has pointed the data directories at the empty folder, so
    // the library finds no deck.
    CardLibrary library;
    QStringList reported;
    library.setErrorReporter([&](const QString& message) { reported << message; });
    QWidget table;
    TCards face(library, &table);
    TCards back(library, &table);
    back.setState(ctBack);
    // Three rounds of failing paints must still give one message for each of the two failures.
    for (int paint = 0; paint < 3; ++paint) {
        face.grab();
        back.grab();
    }
    EXPECT_TRUE(reported.isEmpty()) << "no box opens inside a paint";
    QCoreApplication::processEvents();
    // The messages arrive only once the event loop runs, in the order the cards were painted. 53
    // is the back of style 1, 52 + 1.
    EXPECT_EQ(reported, QStringList({"Unable to load svg-standard/index.desktop ",
                                     "Resource #53 not found (FindResource)"}));
    // The failed paint stops before the card takes its picture's size, so the provisional one
    // remains.
    EXPECT_EQ(face.size(), QSize(30, 30));
}

// Qt may or may not send the second press of a double-click to a widget
// before its double-click event; either way it is one click.
struct DoubleClickCase {
    const char* name;
    bool secondPress;
};

class CardDoubleClick : public CardOnTable,
                        public ::testing::WithParamInterface<DoubleClickCase> {};

// The first press and release make the one click; the release that ends the double-click must add
// none, with or without a second press before it.
TEST_P(CardDoubleClick, IsOneClick) {
    QSignalSpy clicks(&card, &TCards::clicked);
    QTest::mousePress(&card, Qt::LeftButton);
    QTest::mouseRelease(&card, Qt::LeftButton);
    if (GetParam().secondPress) QTest::mousePress(&card, Qt::LeftButton);
    QTest::mouseDClick(&card, Qt::LeftButton);
    QTest::mouseRelease(&card, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 1);

    // The next click after it counts again.
    QTest::mouseClick(&card, Qt::LeftButton);
    // Guards against the double-click's suppression lasting beyond its own release.
    EXPECT_EQ(clicks.count(), 2);
}

// The last argument names each test after its case; googletest needs these names unique and free
// of spaces.
INSTANTIATE_TEST_SUITE_P(Sequences, CardDoubleClick,
                         ::testing::Values(DoubleClickCase{"DoubleClickAfterRelease", false},
                                           DoubleClickCase{"SecondPressThenDoubleClick", true}),
                         [](const auto& info) { return std::string(info.param.name); });
