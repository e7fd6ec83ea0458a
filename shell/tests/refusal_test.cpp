// A refused move is shown where the eye is: the reason on the message line
// until the table moves on, and a short shake of the card clicked. The
// table's own words, which the kept game holds, never change for it.
#include "MainWindowFixture.h"
#include "cardctl/CardMotion.h"
#include "speech/Announcer.h"

#include <QLabel>
#include <functional>
#include <string>

namespace {

class RefusalTest : public MainWindowTest {
protected:
    QString line() const { return window->Label2->text(); }
    QString tablesWords() { return QString::fromStdString(t().ui.Label2); }
    QPoint placeOf(int id) {
        return window->toWindow(QPoint(t().Cards[id].Left, t().Cards[id].Top));
    }
};

struct RefusalCase {
    const char* name;
    // Sets the table up and returns the card to click.
    std::function<int(TForm1&)> setUp;
    QString reason;
    // The move after it, which takes the reason away.
    std::function<void(TForm1&)> nextMove;
};

void PrintTo(const RefusalCase& c, std::ostream* out) {
    *out << c.name;
}

int firstCard(TForm1& w) {
    return w.table().PlayerHand[1];
}

void drawOne(TForm1& w) {
    w.FormClick(w.table().NextDraw);
}

const RefusalCase kRefusals[] = {
    {"DoesNotFit",
     [](TForm1& w) {
         putFaces(w, {{csClubs, 5}});
         return firstCard(w);
     },
     QStringLiteral("Πεντάρι σπαθί δεν ταιριάζει με Τριάρι κούπα."), drawOne},
    {"AceOnAce",
     [](TForm1& w) {
         putFaces(w, {{csClubs, 1}});
         Table& t = w.table();
         t.Cards[t.TopCard].Value = 1;
         w.render();
         return firstCard(w);
     },
     QStringLiteral("Άσος δεν πέφτει πάνω σε Άσο."), drawOne},
    {"ComputersTurn",
     [](TForm1& w) {
         drawOne(w);
         w.passbClick();
         return firstCard(w);
     },
     QStringLiteral("Περίμενε, παίζει ο Υπολογιστής."), [](TForm1& w) { w.Timer1Timer(); }},
};

} // namespace

class RefusalCaseTest : public RefusalTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RefusalCaseTest, TheReasonStandsOnTheMessageLineUntilTheNextMove) {
    const RefusalCase& c = GetParam();
    startGame();
    const int id = c.setUp(*window);
    const QString before = tablesWords();
    const int hand = t().PlayerCount;
    window->FormClick(id);
    EXPECT_EQ(t().PlayerCount, hand) << "refused";
    EXPECT_EQ(window->announcer().last(), c.reason) << "said as before";
    EXPECT_EQ(line(), c.reason);
    EXPECT_EQ(tablesWords(), before) << "the table, and so the kept game, keep their words";

    // Renders that move nothing (the timer's ticks) leave it.
    window->render();
    EXPECT_EQ(line(), c.reason);

    c.nextMove(*window);
    EXPECT_NE(line(), c.reason);
    EXPECT_EQ(line(), tablesWords());
}

INSTANTIATE_TEST_SUITE_P(Refusals, RefusalCaseTest, ::testing::ValuesIn(kRefusals),
                         [](const ::testing::TestParamInfo<RefusalCase>& info) {
                             return std::string(info.param.name);
                         });

// The boxes for a wrong card during a chain of sevens and for a pass before
// drawing stay as they were, and leave the line to the table.
TEST_F(RefusalTest, RefusalsWithABoxKeepTheirBox) {
    startGame();
    // A box renders first, as the real prompts do.
    prompts.onShow = [this](const ScriptedPrompts::Shown&) { window->render(); };
    window->passbClick();
    EXPECT_EQ(prompts.lastText(), QStringLiteral("Πρέπει να τραβήξεις φύλλο για να πας πάσο."));
    EXPECT_EQ(line(), tablesWords());

    putFaces(*window, {{csHearts, 5}});
    t().Cards[t().TopCard].Value = 7;
    t().SevenCount = 1;
    t().SevenDraw = 2;
    window->render();
    window->FormClick(firstCard(*window));
    EXPECT_EQ(prompts.lastText(), QStringLiteral("Πρέπει να ρίξεις 7 ή να πάρεις 2 φύλλα"));
    EXPECT_EQ(line(), tablesWords());
}

TEST_F(RefusalTest, TheRefusedCardShakesAndEndsAtItsPlace) {
    showWindow();
    startGame();
    const int id = kRefusals[0].setUp(*window);
    TCards* card = window->Cards[id];
    const QPoint place = placeOf(id);
    ASSERT_EQ(card->pos(), place);

    window->motion().setEnabled(false);
    window->FormClick(id);
    EXPECT_FALSE(window->motion().isShaking(card)) << "no movement when movements are off";
    EXPECT_EQ(card->pos(), place);

    window->motion().setEnabled(true);
    window->FormClick(id);
    ASSERT_TRUE(window->motion().isShaking(card));
    window->render(); // the timer's tick does not pull it back mid-shake
    EXPECT_TRUE(QTest::qWaitFor([&] { return card->pos() != place; }, 1000)) << "it moves";
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window->motion().isMoving(card); }, 10'000));
    EXPECT_EQ(card->pos(), place);

    // A move at once after it lays the row out anew: the card stops shaking
    // and goes to its new place.
    window->FormClick(id);
    ASSERT_TRUE(window->motion().isShaking(card));
    drawOne(*window);
    ASSERT_NE(placeOf(id), place);
    EXPECT_FALSE(window->motion().isShaking(card));
    // It may glide there, as the rest of the row does.
    EXPECT_EQ(window->motion().target(card), placeOf(id));
    window->motion().finishAll();
    EXPECT_EQ(card->pos(), placeOf(id));
}
