// The table at its own size, 808 by 608, pixel for pixel as it has always
// looked: at the start, after a deal, after a round and with the keyboard's mark
// on a card. The pictures beside this file were taken from the window
// before it learnt to grow, and again only where the cards' corners came
// to be drawn round and soft (with the shadow showing at the corner it
// falls on); LIORKA_WRITE_PIXELS=<folder> writes new ones
// there instead of comparing, for a change that is meant to be seen.
#include "MainWindowFixture.h"

#include <QImage>
#include <QPushButton>
#include <cstdlib>

namespace {

QString pictureName(const char* state) {
    return QStringLiteral("table-%1.png").arg(QLatin1String(state));
}

// Text is drawn through a glyph cache that earlier windows of the same
// process have filled: its edges may come out a shade apart. Anything that
// moves or changes is far more than a shade.
constexpr int kShade = 12;

bool sameShade(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) <= kShade && std::abs(qGreen(a) - qGreen(b)) <= kShade &&
           std::abs(qBlue(a) - qBlue(b)) <= kShade;
}

// The first pixel that differs, for a failure that says where to look.
QString firstDifference(const QImage& seen, const QImage& expected) {
    if (seen.size() != expected.size())
        return QStringLiteral("size %1x%2 against %3x%4")
            .arg(seen.width())
            .arg(seen.height())
            .arg(expected.width())
            .arg(expected.height());
    for (int y = 0; y < seen.height(); ++y)
        for (int x = 0; x < seen.width(); ++x)
            if (!sameShade(seen.pixel(x, y), expected.pixel(x, y)))
                return QStringLiteral("pixel (%1, %2): %3 against %4")
                    .arg(x)
                    .arg(y)
                    .arg(QColor(seen.pixel(x, y)).name(), QColor(expected.pixel(x, y)).name());
    return {};
}

} // namespace

class WindowPixelsTest : public MainWindowTest {
protected:
    void expectPixels(const char* state) {
        SCOPED_TRACE(state);
        ASSERT_EQ(window->size(), QSize(kStartWidth, kStartHeight));
        // A card takes its picture's size at its first paint.
        auto unpainted = [this] {
            for (const TCards* card : window->findChildren<TCards*>())
                if (card->isVisible() && card->size() != kCardSize) return true;
            return false;
        };
        for (int i = 0; i < 100 && unpainted(); ++i)
            QTest::qWait(10);
        ASSERT_FALSE(unpainted());
        const QImage seen = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QString name = pictureName(state);
        if (const QString folder = qEnvironmentVariable("LIORKA_WRITE_PIXELS"); !folder.isEmpty()) {
            ASSERT_TRUE(seen.save(QDir(folder).filePath(name)));
            return;
        }
        const QImage expected = QImage(QDir(QStringLiteral(LIORKA_PIXELS_DIR)).filePath(name))
                                    .convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(expected.isNull()) << name.toStdString();
        const QString difference = firstDifference(seen, expected);
        EXPECT_TRUE(difference.isEmpty()) << difference.toStdString();
    }

    // The person lays the newest card that goes, else draws, else passes;
    // the computer moves on its ticks.
    void oneMove() {
        if (!t().PlayersTurn) {
            window->Timer1Timer();
            return;
        }
        for (int i = t().PlayerCount; i >= 1; --i) {
            const int count = t().PlayerCount;
            window->FormClick(t().PlayerHand[i]);
            if (t().PlayerCount != count) return;
        }
        if (!t().HasDrawn && t().NextDraw != 0)
            window->FormClick(t().NextDraw);
        else
            window->passbClick();
    }
};

TEST_F(WindowPixelsTest, TheTableAtItsOwnSizeLooksAsItAlwaysHas) {
    for (int i = 0; i < 200; ++i)
        prompts.suitAnswers.push_back(TCardSuit(i % 4));
    showWindow();
    expectPixels("start");

    startGame();
    expectPixels("deal");

    const std::int64_t scores = t().PlayerScore + t().ComputerScore;
    int moves = 0;
    while (t().PlayerScore + t().ComputerScore == scores && moves < 5000) {
        oneMove();
        ++moves;
    }
    ASSERT_NE(t().PlayerScore + t().ComputerScore, scores) << "no round ended";
    expectPixels("round");

    ASSERT_TRUE(t().GameActive);
    window->pointAtCard(t().PlayerHand[2]);
    expectPixels("marked");
}
