// The window and its table: the table grows and shrinks with the window in
// its own proportions, centred, its controls, cards, fonts and the
// keyboard's mark with it; the window is never smaller than three quarters
// of the table and starts at a size its screen holds.
#include "MainWindowFixture.h"
#include "common/CardSteps.h"
#include "keys/KeyboardMark.h"
#include "keys/KeyboardPlay.h"
#include "view/Logo.h"
#include "view/TableScale.h"

#include <QFontInfo>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QScreen>

// For failures that read as rectangles.
void PrintTo(const QRect& r, std::ostream* out) {
    *out << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
}

namespace {

struct SizeCase {
    const char* name;
    QSize window;
    QPoint origin;  // where the table's (0, 0) stands
    int tableWidth; // the table's width in the window
};

// The table is 808 by 608; its width at each scale is rounded.
const SizeCase kSizes[] = {
    {"own size", {808, 608}, {0, 0}, 808},
    {"full HD", {1920, 1080}, {242, 0}, 1435},       // scale 1080/608
    {"smallest", {606, 456}, {0, 0}, 606},           // scale 0.75
    {"tall and narrow", {606, 1000}, {0, 272}, 606}, // scale 0.75
    {"a little larger", {901, 669}, {6, 0}, 889},    // scale 669/608
    {"wide and low", {1600, 700}, {335, 0}, 930},    // scale 700/608
    {"twice the table", {1616, 1216}, {0, 0}, 1616}, // scale 2
};

qreal scaleOf(const SizeCase& c) {
    return std::min(qreal(c.window.width()) / 808, qreal(c.window.height()) / 608);
}

// A box of the table as the window must show it at the case's size.
QRect mapped(const SizeCase& c, const QRect& design) {
    const qreal s = scaleOf(c);
    return QRect(c.origin + QPoint(qRound(design.x() * s), qRound(design.y() * s)),
                 QSize(qRound(design.width() * s), qRound(design.height() * s)));
}

// Where and how every control of the table that is seen stands.
struct Look {
    QRect place;
    QFont font;
    bool operator==(const Look&) const = default;
};
QMap<QWidget*, Look> looksOf(TForm1& window) {
    QMap<QWidget*, Look> looks;
    for (QWidget* child : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!child->isWindow() && child->isVisible())
            looks.insert(child, {child->geometry(), child->font()});
    return looks;
}

} // namespace

class TableSizeTest : public MainWindowTest {
protected:
    // Resizes and paints, as a person would see it: a card takes its
    // picture's size at its first paint.
    void resizeTo(QSize size) {
        window->resize(size);
        ASSERT_EQ(window->size(), size);
        window->grab();
    }
};

TEST_F(TableSizeTest, TheTableFillsTheWindowInItsProportionsCentred) {
    showWindow();
    startGame();
    for (const SizeCase& c : kSizes) {
        SCOPED_TRACE(c.name);
        resizeTo(c.window);
        EXPECT_EQ(window->tableOrigin(), c.origin);
        EXPECT_DOUBLE_EQ(window->tableScale(), scaleOf(c));
        // The whole table is in the window, touching two of its sides.
        const QRect table = mapped(c, QRect(0, 0, 808, 608));
        EXPECT_EQ(table.width(), c.tableWidth);
        EXPECT_TRUE(window->rect().contains(table));
        EXPECT_TRUE(table.width() == c.window.width() || table.height() == c.window.height());

        struct Control {
            const char* name;
            QWidget* widget;
            QRect design;
        };
        TForm1& w = *window;
        for (const Control& control : {Control{"Label2", w.Label2, {117, 56, 497, 25}},
                                       Control{"Label4", w.Label4, {656, 8, 137, 33}},
                                       Control{"Labelst", w.Labelst, {118, 512, 497, 22}},
                                       Control{"Button1", w.Button1, {687, 177, 105, 33}},
                                       Control{"exitb", w.exitb, {687, 361, 105, 33}},
                                       Control{"passb", w.passb, {288, 468, 137, 30}}})
            EXPECT_EQ(control.widget->geometry(), mapped(c, control.design)) << control.name;
        // Every card at its place on the table, all of one size, across in
        // whole card widths so that touching cards join exactly.
        const auto cardAt = [&](const CardSlot& slot) {
            const QRect linear = mapped(c, QRect(slot.Left, slot.Top, 71, 96));
            return QRect(
                QPoint(c.origin.x() + cardStepsToWindow(slot.Left, scaleOf(c), 71, linear.width()),
                       linear.y()),
                linear.size());
        };
        for (int id = 1; id <= kCardCount; ++id) {
            if (!w.Cards[id]->isVisible()) continue;
            EXPECT_EQ(w.Cards[id]->geometry(), cardAt(t().Cards[id])) << "card " << id;
        }
        EXPECT_EQ(w.Cards1->geometry(), mapped(c, QRect(45, 220, 71, 96)));
        EXPECT_EQ(w.PileCards[1]->geometry(), cardAt(t().PileCards[1]));
        // The number of cards beside a row, sized to its text, at its corner.
        EXPECT_EQ(w.poslab2->pos(), mapped(c, QRect(95, kPlayerRowTop, 0, 0)).topLeft());
        EXPECT_EQ(w.poslab2->size(), w.poslab2->sizeHint());
    }
}

TEST_F(TableSizeTest, FontsScaleButStayLegible) {
    struct FontCase {
        const char* name;
        QSize window;
        int label2; // design 19
        int namlab; // design 11
        int iorka;  // design 88
    };
    TForm1& w = *window;
    showWindow();
    for (const FontCase& c : {FontCase{"own size", {808, 608}, 19, 11, 88},
                              FontCase{"twice", {1616, 1216}, 38, 22, 176},
                              FontCase{"full HD", {1920, 1080}, 34, 20, 156},
                              FontCase{"smallest", {606, 456}, 14, 9, 66}}) {
        SCOPED_TRACE(c.name);
        resizeTo(c.window);
        EXPECT_EQ(w.Label2->font().pixelSize(), c.label2);
        EXPECT_EQ(w.namlab->font().pixelSize(), c.namlab);
        EXPECT_EQ(w.Label5->font().pixelSize(), c.namlab);
        EXPECT_EQ(w.iorka->font().pixelSize(), c.iorka);
        // Faces and styles stay as designed.
        EXPECT_TRUE(w.namlab->font().bold());
        EXPECT_TRUE(w.passb->font().underline());
        EXPECT_EQ(QFontInfo(w.Label2->font()).family(), QStringLiteral("Liberation Sans"));
        // The logo is drawn anew at its scaled size.
        EXPECT_EQ(w.Image1->size(),
                  QSize(qRound(140 * w.tableScale()), qRound(162 * w.tableScale())));
        EXPECT_EQ(w.Image1->grab().toImage().convertToFormat(QImage::Format_RGB32),
                  logoPicture(QColor(0, 128, 0), w.Image1->size())
                      .toImage()
                      .convertToFormat(QImage::Format_RGB32));
    }
}

TEST_F(TableSizeTest, ResizingBackAndForthNeverDrifts) {
    showWindow();
    startGame();
    window->pointAtCard(t().PlayerHand[3]);
    resizeTo({808, 608});
    const QMap<QWidget*, Look> before = looksOf(*window);
    for (QSize size : {QSize(1000, 700), QSize(1920, 1080), QSize(606, 456), QSize(1234, 567),
                       QSize(703, 529), QSize(808, 608)})
        resizeTo(size);
    const QMap<QWidget*, Look> after = looksOf(*window);
    for (auto [widget, look] : before.asKeyValueRange()) {
        SCOPED_TRACE(widget->metaObject()->className());
        EXPECT_EQ(after.value(widget).place, look.place) << widget->objectName().toStdString();
        EXPECT_EQ(after.value(widget).font, look.font);
    }
}

TEST_F(TableSizeTest, WindowShrinksToThreeQuartersOfTheTable) {
    showWindow();
    startGame();
    EXPECT_EQ(window->minimumSize(), QSize(606, 456));
    window->resize(500, 300);
    EXPECT_EQ(window->size(), QSize(606, 456));
    for (QWidget* control : std::initializer_list<QWidget*>{
             window->Button1, window->optb, window->Buthelp, window->Butab, window->exitb,
             window->passb, window->Label4, window->Labcomg, window->Labelst})
        EXPECT_TRUE(window->rect().contains(control->geometry()))
            << control->metaObject()->className();
}

TEST_F(TableSizeTest, TheKeyboardMarkFramesTheScaledCard) {
    showWindow();
    startGame();
    const int marked = t().PlayerHand[2];
    window->pointAtCard(marked);
    for (const SizeCase& c : {kSizes[0], kSizes[6], kSizes[2], kSizes[1]}) {
        SCOPED_TRACE(c.name);
        resizeTo(c.window);
        const qreal s = scaleOf(c);
        const CardSlot& slot = t().Cards[marked];
        const TCards* card = window->Cards[marked];
        // Raised above its row by a scaled step, across where its row has it.
        const QRect raised = mapped(c, QRect(slot.Left, slot.Top - KeyboardPlay::kRaise, 71, 96));
        EXPECT_EQ(card->geometry(),
                  QRect(QPoint(c.origin.x() + cardStepsToWindow(slot.Left, s, 71, raised.width()),
                               raised.y()),
                        raised.size()));
        const int band = qRound(KeyboardMark::kBand * s);
        const KeyboardMark& mark = window->keyboardPlay().mark();
        ASSERT_TRUE(mark.isVisible());
        EXPECT_EQ(mark.band(), band);
        EXPECT_EQ(mark.geometry(),
                  card->geometry().adjusted(-2 * band, -2 * band, 2 * band, 2 * band));
        // Seen: a black band, then a yellow one, then the card's own frame.
        const QImage shot = window->grab().toImage();
        const int y = card->geometry().center().y();
        const int left = mark.geometry().left();
        for (int x = left; x < left + band; ++x)
            EXPECT_EQ(shot.pixelColor(x, y), QColor(Qt::black)) << x - left;
        for (int x = left + band; x < left + 2 * band; ++x)
            EXPECT_EQ(shot.pixelColor(x, y), QColor(255, 221, 0)) << x - left;
        EXPECT_EQ(shot.pixelColor(card->x(), y), QColor(Qt::black)) << "the card's frame";
    }
}

TEST_F(TableSizeTest, CardsAreDrawnAtTheirSizeAndKeptForTheNextResize) {
    showWindow();
    startGame();
    TCards* card = window->Cards[t().PlayerHand[1]];
    auto paintAt = [&](QSize size) { resizeTo(size); };
    paintAt({1920, 1080});
    ASSERT_EQ(card->size(), QSize(126, 171));
    // The card shows the deck's picture drawn at its size, not a smaller
    // one stretched.
    const QImage seen = card->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage drawn =
        library.picture(card->pictureNumber(), card->devicePixelRatioF(), QSize(126, 171))
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    const QRect inside(6, 6, 126 - 12, 171 - 12); // clear of the frame and corners
    EXPECT_EQ(seen.copy(inside), drawn.copy(inside));

    paintAt({808, 608});
    const qint64 bothSizes = library.cachedBytes();
    for (int i = 0; i < 3; ++i) {
        paintAt({1920, 1080});
        paintAt({808, 608});
    }
    EXPECT_EQ(library.cachedBytes(), bothSizes) << "pictures drawn again";
}

TEST(StartSize, TheFirstWindowFitsTheScreenWithItsFrame) {
    struct StartCase {
        const char* name;
        QSize available;
        QSize window;
    };
    for (const StartCase& c : {
             StartCase{"full HD", {1920, 1040}, {808, 608}},
             StartCase{"room to spare", {1024, 768}, {808, 608}},
             StartCase{"just enough", {808 + 16, 608 + 48}, {808, 608}},
             StartCase{"1200 lines at a scale of 2", {960, 600}, {733, 552}},
             StartCase{"a netbook", {1024, 552}, {669, 504}},
             StartCase{"too small for the smallest", {640, 400}, {606, 456}},
         }) {
        SCOPED_TRACE(c.name);
        const QSize size = startSize(c.available);
        EXPECT_EQ(size, c.window);
        if (size != smallestWindow()) {
            EXPECT_LE(size.width() + 16, c.available.width());
            EXPECT_LE(size.height() + 48, c.available.height());
        }
    }
}

TEST_F(TableSizeTest, CentredOnTheScreenAtASizeItHolds) {
    const QRect area = window->screen()->availableGeometry();
    window->centreOnScreen();
    EXPECT_EQ(window->size(), startSize(area.size()));
    showWindow();
    EXPECT_TRUE(area.contains(window->frameGeometry()));
    EXPECT_LE((window->geometry().center() - area.center()).manhattanLength(), 8);
    EXPECT_EQ(window->tableScale(), fitTable(window->size()).scale);
}
