// Starting and ending games through the main window's buttons and menu.
#include "MainWindowFixture.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

namespace {

using Icon = ShellPrompts::Icon;

// Counts only the numbered cards. The deck controls Cards1 and Cards2 and the pile's own PileCards
// are separate widgets and are not included.
int visibleCards(const TForm1& w) {
    int n = 0;
    for (int id = 1; id <= kCardCount; ++id)
        n += w.Cards[id]->isVisible() ? 1 : 0;
    return n;
}

} // namespace

// The status is the full expected line, because its article changes with the player's name.
struct StartCase {
    const char* name;
    QString playerName;
    QString status;
};

[[maybe_unused]] void PrintTo(const StartCase& c, std::ostream* os) {
    *os << c.name;
}

class StartTest : public MainWindowTest, public ::testing::WithParamInterface<StartCase> {};

// The name is queued before the click, since the start button asks for it, files it and deals the
// round before the click returns.
TEST_P(StartTest, AskedNameIsFiledAndTheFirstRoundIsDealt) {
    const StartCase& c = GetParam();
    showWindow();
    prompts.nameAnswers.push_back(c.playerName);
    QTest::mouseClick(window->Button1, Qt::LeftButton);

    ASSERT_EQ(prompts.namesOffered.size(), 1u);
    // On the first start the roster is empty, so the dialog has no names to offer.
    EXPECT_TRUE(prompts.namesOffered[0].isEmpty());
    ASSERT_EQ(t().RosterCount, 2);
    EXPECT_EQ(QString::fromStdString(t().Roster[1].Name), c.playerName);
    // The computer gets a roster entry of its own behind the player, starting with both tallies at
    // zero.
    EXPECT_EQ(t().Roster[2], (rpl{kComputerName, 0, 0}));

    TForm1& w = *window;
    EXPECT_EQ(w.Labelst->text(), c.status);
    EXPECT_EQ(w.namlab->text(), c.playerName);
    EXPECT_EQ(w.Button1->text(), QStringLiteral("Τέλος"));
    EXPECT_TRUE(w.passb->isVisible());
    EXPECT_EQ(w.sc1lab->text(), QStringLiteral("0"));
    EXPECT_EQ(w.sc2lab->text(), QStringLiteral("0"));
    // Each row has a label with its number of cards. The labels share their y with the rows: 140
    // for the computer's, 360 for the player's.
    EXPECT_EQ(w.poslab1->text(), QStringLiteral("7"));
    EXPECT_EQ(w.poslab2->text(), QStringLiteral("7"));
    EXPECT_EQ(w.poslab1->pos(), QPoint(95, 140));
    EXPECT_EQ(w.poslab2->pos(), QPoint(95, 360));
    EXPECT_FALSE(w.Image1->isVisible());
    EXPECT_FALSE(w.iorka->isVisible());
    EXPECT_TRUE(w.Cards1->isVisible());
    EXPECT_TRUE(w.Cards2->isVisible());
    EXPECT_TRUE(w.Timer1->isActive());

    // Fourteen cards in the rows, the deck card, and the first pile card.
    EXPECT_EQ(visibleCards(w), 15);
    // Card ids begin at 1, so 0 is no card. The test stops here rather than use it as an index.
    ASSERT_NE(t().NextDraw, 0);
    TCards* deckCard = w.Cards[t().NextDraw];
    EXPECT_TRUE(deckCard->isVisible());
    EXPECT_EQ(deckCard->State(), ctBack);
    // With the window 608 high this is y = 254, a little below the two deck controls at 220 and
    // 235.
    EXPECT_EQ(deckCard->pos(), QPoint(45, 608 / 2 - 50));
    // The pile card is shown by its own control, which is why the count above is 7 + 7 + 1 = 15
    // and not 16.
    EXPECT_TRUE(w.PileCards[1]->isVisible());
    EXPECT_EQ(w.PileCards[1]->pos(), QPoint(333, 256));
    for (int i = 1; i <= t().PlayerCount; ++i) {
        TCards* card = w.Cards[t().PlayerHand[i]];
        EXPECT_EQ(card->State(), ctFront);
        EXPECT_EQ(card->y(), 360);
    }
    for (int i = 1; i <= t().ComputerCount; ++i) {
        TCards* card = w.Cards[t().ComputerHand[i]];
        EXPECT_EQ(card->State(), ctBack);
        EXPECT_EQ(card->y(), 140);
    }
}

// Νίκος takes the masculine article; Μαρία and Anna take the feminine one, so the choice also has
// to work for a name in Latin letters.
INSTANTIATE_TEST_SUITE_P(Names, StartTest,
                         ::testing::Values(StartCase{"Masculine", QStringLiteral("Νίκος"),
                                                     QStringLiteral("Παίζει ο Νίκος.")},
                                           StartCase{"Feminine", QStringLiteral("Μαρία"),
                                                     QStringLiteral("Παίζει η Μαρία.")},
                                           StartCase{"LatinFeminine", QStringLiteral("Anna"),
                                                     QStringLiteral("Παίζει η Anna.")}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainWindowTest, RowsOfOverlappingCardsShowLowerIdsOnTop) {
    showWindow();
    startGame();
    // Stacking among siblings: a later child is drawn over an earlier one.
    const QObjectList& children = window->children();
    // Comparing neighbours is enough to fix the whole order: card 1 ends up on top and the highest
    // id at the bottom.
    for (int id = 1; id < kCardCount; ++id)
        EXPECT_GT(children.indexOf(window->Cards[id]), children.indexOf(window->Cards[id + 1]));
    // These two lines place the pile between the layers: above the deck controls, below even the
    // lowest numbered card.
    EXPECT_LT(children.indexOf(window->Cards2), children.indexOf(window->PileCards[1]));
    EXPECT_LT(children.indexOf(window->PileCards[3]), children.indexOf(window->Cards[kCardCount]));
}

TEST_F(MainWindowTest, CancelledNameDialogCancelsTheStart) {
    showWindow();
    // A missing value stands for the cancelled dialog. Nothing may be filed then, not even the
    // computer's entry, so the roster count stays 0.
    prompts.nameAnswers.push_back(std::nullopt);
    QTest::mouseClick(window->Button1, Qt::LeftButton);

    EXPECT_FALSE(t().GameActive);
    EXPECT_EQ(t().RosterCount, 0);
    EXPECT_TRUE(window->Image1->isVisible());
    EXPECT_TRUE(window->iorka->isVisible());
    EXPECT_EQ(window->Button1->text(), QStringLiteral("Αρχή"));
    EXPECT_FALSE(window->passb->isVisible());
    EXPECT_FALSE(window->Timer1->isActive());
    EXPECT_EQ(visibleCards(*window), 0);
}

namespace {

struct EndCase {
    const char* name;
    bool answer;
};

[[maybe_unused]] void PrintTo(const EndCase& c, std::ostream* os) {
    *os << c.name;
}

} // namespace

class EndTest : public MainWindowTest, public ::testing::WithParamInterface<EndCase> {};

// Ending early counts for neither side: no game is added to the tallies and the roster entry keeps
// its zeros.
TEST_P(EndTest, EndButtonAsksAndEndsTheGameForNobody) {
    showWindow();
    startGame();
    // Kept for comparison, because the status line must stay the same whichever answer is given.
    const QString status = window->Labelst->text();
    prompts.yesNoAnswers.push_back(GetParam().answer);
    QTest::mouseClick(window->Button1, Qt::LeftButton);

    const auto& box = prompts.shown.back();
    EXPECT_EQ(box.caption, QStringLiteral("Λιορκά 1.2"));
    EXPECT_EQ(box.text, QStringLiteral("Θέλετε να τελειώσετε το παιχνίδι;"));
    EXPECT_EQ(box.icon, Icon::None);
    EXPECT_TRUE(box.question);

    const bool ended = GetParam().answer;
    EXPECT_EQ(t().GameActive, !ended);
    EXPECT_EQ(window->Button1->text(), ended ? QStringLiteral("Αρχή") : QStringLiteral("Τέλος"));
    EXPECT_EQ(window->passb->isVisible(), !ended);
    EXPECT_EQ(window->Timer1->isActive(), !ended);
    EXPECT_EQ(window->Labelst->text(), status);
    EXPECT_EQ(t().PlayerGames + t().ComputerGames, 0);
    EXPECT_EQ(t().Roster[1], (rpl{"Νίκος", 0, 0}));
    // The invitation to start comes back only when the game has really ended.
    if (ended) {
        EXPECT_EQ(window->Label2->text(), QStringLiteral("Κάντε κλικ στο 'Αρχή' να ξεκινήσουμε!"));
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, EndTest,
                         ::testing::Values(EndCase{"Yes", true}, EndCase{"No", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A game broken off leaves no finished games behind, so the next start asks for a name again. The
// roster then holds three entries: both players and the computer.
TEST_F(MainWindowTest, AfterAnEndedGameTheNameIsAskedAgainWithThePlayerFirst) {
    showWindow();
    startGame(QStringLiteral("Νίκος"));
    prompts.yesNoAnswers.push_back(true);
    QTest::mouseClick(window->Button1, Qt::LeftButton);
    ASSERT_FALSE(t().GameActive);

    prompts.nameAnswers.push_back(QStringLiteral("Ελένη"));
    QTest::mouseClick(window->Button1, Qt::LeftButton);
    ASSERT_EQ(prompts.namesOffered.size(), 2u);
    EXPECT_EQ(prompts.namesOffered[1], QStringList{QStringLiteral("Νίκος")});
    EXPECT_EQ(t().RosterCount, 3);
    EXPECT_EQ(window->Labelst->text(), QStringLiteral("Παίζει η Ελένη."));
}

// The chosen player trades places with whoever held slot 1, tallies included: Ρένα moves from 3 to
// 1 and Γιάννης from 1 to 3. The names were offered in the order before that exchange, with the
// computer's left out.
TEST_F(MainWindowTest, NamesOfferedAreTheRosterInOrderWithoutTheComputer) {
    t().Roster[1] = {"Γιάννης", 3, 1};
    t().Roster[2] = {kComputerName, 4, 5};
    t().Roster[3] = {"Ρένα", 1, 2};
    t().Roster[4] = {"Ίων", 0, 2};
    t().RosterCount = 4;
    startGame(QStringLiteral("Ρένα"));
    EXPECT_EQ(
        prompts.namesOffered.at(0),
        (QStringList{QStringLiteral("Γιάννης"), QStringLiteral("Ρένα"), QStringLiteral("Ίων")}));
    EXPECT_EQ(t().Roster[1], (rpl{"Ρένα", 1, 2}));
    EXPECT_EQ(t().Roster[3], (rpl{"Γιάννης", 3, 1}));
}

TEST_F(MainWindowTest, AfterAFinishedGameTheSamePlayerStartsWithoutTheDialog) {
    showWindow();
    startGame(QStringLiteral("Νίκος"));
    // The game just ended with a win for the person.
    prompts.yesNoAnswers.push_back(true);
    QTest::mouseClick(window->Button1, Qt::LeftButton);
    // The game was broken off by the button, so the marks of a finished one are written in by
    // hand. They make the next start skip the name dialog, and the scores of 17 and 61 must be
    // back at 0 afterwards.
    t().PlayerGames = 1;
    t().PlayerScore = 17;
    t().ComputerScore = 61;

    QTest::mouseClick(window->Button1, Qt::LeftButton);
    EXPECT_EQ(prompts.namesOffered.size(), 1u);
    EXPECT_TRUE(t().GameActive);
    EXPECT_EQ(window->namlab->text(), QStringLiteral("Νίκος"));
    EXPECT_EQ(window->sc1lab->text(), QStringLiteral("0"));
    EXPECT_EQ(window->sc2lab->text(), QStringLiteral("0"));
}

namespace {

// newGame tells whether a game is running at the end. newName is nullopt when the name dialog is
// cancelled.
struct NewPlayerCase {
    const char* name;
    bool inGame;
    std::optional<bool> answer; // nullopt: no question expected
    std::optional<QString> newName;
    bool newGame;
};

[[maybe_unused]] void PrintTo(const NewPlayerCase& c, std::ostream* os) {
    *os << c.name;
}

} // namespace

class NewPlayerTest : public MainWindowTest, public ::testing::WithParamInterface<NewPlayerCase> {};

TEST_P(NewPlayerTest, NewPlayerEndsTheGameAfterAQuestionAndAsksForAName) {
    const NewPlayerCase& c = GetParam();
    showWindow();
    startGame(QStringLiteral("Νίκος"));
    // The idle case also starts a game and then ends it, so both cases begin with one name already
    // asked for.
    if (!c.inGame) {
        prompts.yesNoAnswers.push_back(true);
        QTest::mouseClick(window->Button1, Qt::LeftButton);
    }
    // A tally other than zero is needed to see it cleared later; render() brings it to the label
    // first.
    t().PlayerGames = 2;
    window->render();
    const auto shownBefore = prompts.shown.size();
    // A copy of the hand, to prove after a refusal that the same cards are still held.
    const auto dealtFirst = t().PlayerHand;
    if (c.answer) prompts.yesNoAnswers.push_back(*c.answer);
    // Queued in every case. When the question is declined it simply stays unused.
    prompts.nameAnswers.push_back(c.newName);

    window->npek->trigger();

    ASSERT_EQ(prompts.shown.size(), shownBefore + (c.answer ? 1 : 0));
    if (c.answer) {
        EXPECT_EQ(prompts.shown.back().caption, QStringLiteral("Λιόρκα 1.2"));
        EXPECT_EQ(prompts.shown.back().text, QStringLiteral("Θέλετε να τελείωσετε το παιχνίδι;"));
        EXPECT_EQ(prompts.shown.back().icon, Icon::None);
    }
    if (c.answer == std::optional<bool>(false)) {
        // Declined: the game goes on untouched and no name is asked.
        EXPECT_EQ(prompts.namesOffered.size(), 1u);
        EXPECT_TRUE(t().GameActive);
        EXPECT_EQ(t().PlayerGames, 2);
        EXPECT_EQ(t().PlayerHand, dealtFirst);
        // The checks below expect cleared tallies and a second name dialog, neither of which
        // applies here.
        return;
    }
    EXPECT_EQ(prompts.namesOffered.size(), 2u);
    EXPECT_EQ(window->Labplg->text(), QStringLiteral("0"));
    EXPECT_EQ(window->Labcomg->text(), QStringLiteral("0"));
    EXPECT_TRUE(t().StatsDirty);
    // The old game is over and the tallies are cleared before the name is known. Cancelling the
    // dialog therefore leaves the window idle and does not bring the old game back.
    EXPECT_EQ(t().GameActive, c.newGame);
    EXPECT_EQ(window->Button1->text(),
              c.newGame ? QStringLiteral("Τέλος") : QStringLiteral("Αρχή"));
    EXPECT_EQ(window->passb->isVisible(), c.newGame);
    EXPECT_EQ(window->Timer1->isActive(), c.newGame);
    if (c.newGame) {
        EXPECT_EQ(window->namlab->text(), *c.newName);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NewPlayerTest,
    ::testing::Values(NewPlayerCase{"InGameNo", true, false, QStringLiteral("Ελένη"), false},
                      NewPlayerCase{"InGameYes", true, true, QStringLiteral("Ελένη"), true},
                      NewPlayerCase{"IdleAsksNothingFirst", false, std::nullopt,
                                    QStringLiteral("Ελένη"), true},
                      NewPlayerCase{"InGameYesThenNoName", true, true, std::nullopt, false}),
    [](const auto& info) { return std::string(info.param.name); });
