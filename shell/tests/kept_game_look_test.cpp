// A game brought back after a kill looks as it was left: the same pixels,
// the message line aside, with the card the computer just laid or the card
// just drawn still marked, and what the computer last did still to be read.
#include "MainWindowFixture.h"
#include "storage/KeptGame.h"

#include <QLabel>
#include <QPainter>
#include <QTimer>

namespace {

// Where two pictures first differ, and the box round all their differences.
std::string difference(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return " (sizes differ)";
    QRect box;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) box |= QRect(x, y, 1, 1);
    return QStringLiteral(" in %1,%2 %3x%4")
        .arg(box.x())
        .arg(box.y())
        .arg(box.width())
        .arg(box.height())
        .toStdString();
}

class KeptGameLookTest : public MainWindowTest {
protected:
    // The program started again in the same folder, as after a kill: the
    // window's destructor runs no close, so only what was kept comes back.
    void restart() {
        window.reset();
        freshRandom = std::make_unique<MersenneSource>();
        window = std::make_unique<TForm1>(library, prompts, *freshRandom, clock);
        window->Timer1->setInterval(24 * 3600 * 1000);
        showWindow();
    }

    int markedCards() const {
        int marked = 0;
        for (const TCards* card : window->findChildren<TCards*>())
            marked += !card->isHidden() && card->recent() ? 1 : 0;
        return marked;
    }

    // The window as it is seen, with the message line painted over. A card
    // takes its picture's size at its first paint, which is waited for.
    QImage seenWithoutMessage() {
        auto unpainted = [this] {
            for (const TCards* card : window->findChildren<TCards*>())
                if (card->isVisible() && card->size() != kCardSize) return true;
            return false;
        };
        for (int i = 0; i < 500 && unpainted(); ++i)
            QTest::qWait(10);
        EXPECT_FALSE(unpainted());
        QImage seen = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QPainter(&seen).fillRect(window->Label2->geometry(), Qt::magenta);
        return seen;
    }

    std::unique_ptr<MersenneSource> freshRandom;
};

TEST_F(KeptGameLookTest, TheTableComesBackAsItWasLeftMarksAndWordsAndAll) {
    for (int i = 0; i < 400; ++i)
        prompts.suitAnswers.push_back(TCardSuit(i % 4));
    showWindow();
    window->limitClick(150);
    startGame();
    window->Timer1->setInterval(24 * 3600 * 1000);
    int kills = 0, computerLays = 0, draws = 0;
    for (int moves = 0; moves < 200 && t().GameActive && kills < 12; ++moves) {
        playOneMove();
        if (!t().GameActive || markedCards() == 0) continue;
        bool computerLaid = false;
        for (int i = 1; i <= 3; ++i)
            computerLaid = computerLaid || window->PileCards[std::size_t(i)]->recent();
        SCOPED_TRACE("after move " + std::to_string(moves));
        const QImage before = seenWithoutMessage();
        const int marked = markedCards();
        const QString said = window->Label2->text();
        restart();
        ++kills;
        (computerLaid ? computerLays : draws) += 1;
        EXPECT_EQ(markedCards(), marked);
        const QImage after = seenWithoutMessage();
        EXPECT_TRUE(after == before)
            << "the table came back otherwise" << difference(before, after);
        const QString goesOn = QString::fromUtf8(kGameGoesOn);
        EXPECT_TRUE(window->Label2->text().startsWith(goesOn))
            << window->Label2->text().toStdString();
        // What the line said is still there beside it.
        const QString kept = said.startsWith(goesOn) ? said.mid(goesOn.size()).trimmed() : said;
        EXPECT_TRUE(window->Label2->text().endsWith(kept)) << window->Label2->text().toStdString();
    }
    EXPECT_GT(computerLays, 0) << "the computer never laid a card between the kills";
    EXPECT_GT(draws, 0) << "the person never drew a card between the kills";
}

} // namespace
