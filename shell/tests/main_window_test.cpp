// The main window: its controls, menu, keys, mouse and closing.
#include "MainWindowFixture.h"
#include "dialogs/AboutDialog.h"
#include "dialogs/BackChooser.h"
#include "dialogs/StatisticsDialog.h"

#include <QAction>
#include <QActionGroup>
#include <QFontInfo>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <functional>

namespace {

using Icon = ShellPrompts::Icon;

// What one control must look like before any game. The name only labels a failure; the place is
// relative to the control's parent, as geometry() gives it.
struct ControlCase {
    const char* name;
    QRect place;
    QString text;
    // Compared with isVisible(), which is true only while the window itself is on screen, so the
    // window must be shown before the cases are checked.
    bool shown;
};

} // namespace

TEST_F(MainWindowTest, ControlsStandAtTheirPlacesWithTheirTexts) {
    showWindow();
    EXPECT_EQ(window->size(), QSize(808, 608));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Λιόρκα"));
    EXPECT_EQ(window->palette().color(QPalette::Window), QColor(0, 128, 0));

    TForm1& w = *window;
    const std::vector<std::pair<QWidget*, ControlCase>> cases = {
        {w.Label2,
         {"Label2",
          {117, 56, 497, 25},
          QStringLiteral("Κάντε κλικ στο 'Αρχή' να ξεκινήσουμε!"),
          true}},
        {w.Labelst, {"Labelst", {118, 512, 497, 22}, QString(), true}},
        {w.Label3, {"Label3", {280, 96, 169, 25}, QStringLiteral("Πάσο"), false}},
        {w.Label4, {"Label4", {656, 8, 137, 33}, QStringLiteral("Score"), true}},
        {w.namlab, {"namlab", {645, 41, 77, 25}, QString(), true}},
        {w.Label5, {"Label5", {719, 42, 77, 23}, QStringLiteral("Υπολογιστής"), true}},
        {w.sc1lab, {"sc1lab", {657, 67, 61, 25}, QString(), true}},
        {w.sc2lab, {"sc2lab", {732, 69, 61, 25}, QString(), true}},
        {w.Label6, {"Label6", {692, 102, 68, 16}, QStringLiteral("Παιχνίδια"), true}},
        {w.Labplg, {"Labplg", {671, 124, 41, 25}, QString(), true}},
        {w.Labcomg, {"Labcomg", {739, 127, 41, 25}, QString(), true}},
        {w.Image1, {"Image1", {132, 209, 140, 162}, QString(), true}},
        {w.Button1, {"Button1", {687, 177, 105, 33}, QStringLiteral("Αρχή"), true}},
        {w.optb, {"optb", {687, 223, 105, 33}, QStringLiteral("Επιλογές"), true}},
        {w.Buthelp, {"Buthelp", {687, 269, 105, 33}, QStringLiteral("Βοήθεια"), true}},
        {w.Butab, {"Butab", {687, 316, 105, 33}, QStringLiteral("About"), true}},
        {w.exitb, {"exitb", {687, 361, 105, 33}, QStringLiteral("Έξοδος"), true}},
        {w.passb, {"passb", {288, 468, 137, 30}, QStringLiteral("Πάσο"), false}},
    };
    for (const auto& [widget, c] : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(widget->geometry(), c.place);
        EXPECT_EQ(widget->isVisible(), c.shown);
        // The lines below take whatever is not a QLabel for a QPushButton. The picture has no text
        // to compare, so it leaves here once its place and visibility are checked.
        if (widget == w.Image1) continue;
        const QString text = qobject_cast<QLabel*>(widget)
                                 ? qobject_cast<QLabel*>(widget)->text()
                                 : qobject_cast<QPushButton*>(widget)->text();
        EXPECT_EQ(text, c.text);
    }
    EXPECT_EQ(w.iorka->pos(), QPoint(272, 275));
    // The logo text is held to its size hint, not to a fixed rectangle, because the room it needs
    // depends on the font. It must not be cut off, nor reach the buttons: from x 272 to Button1 at
    // 687 there are 415 pixels.
    EXPECT_GE(w.iorka->width(), w.iorka->sizeHint().width());
    EXPECT_GE(w.iorka->height(), w.iorka->sizeHint().height());
    EXPECT_LE(w.iorka->x() + w.iorka->sizeHint().width(), w.Button1->x());
    EXPECT_EQ(w.iorka->text(), QStringLiteral("ιόρκα 1.2"));
    EXPECT_TRUE(w.iorka->isVisible());
    for (TCards* hidden : {w.Cards1, w.Cards2, w.Cards[1], w.Cards[52], w.PileCards[1]})
        EXPECT_FALSE(hidden->isVisible());
    // Both are still hidden, but they must already stand in place, the second 15 pixels below the
    // first.
    EXPECT_EQ(w.Cards1->pos(), QPoint(45, 220));
    EXPECT_EQ(w.Cards2->pos(), QPoint(45, 235));
    EXPECT_FALSE(w.Timer1->isActive());
    // The interval of one second is set in advance, although the timer does not run until a game
    // does.
    EXPECT_EQ(w.Timer1->interval(), 1000);
}

TEST_F(MainWindowTest, FontsArePixelHeightsOfTheArialAndSansSerifTwins) {
    struct FontCase {
        const char* name;
        QWidget* widget;
        int pixels;
        bool bold;
    };
    TForm1& w = *window;
    for (const FontCase& c : std::vector<FontCase>{{"Label2", w.Label2, 19, false},
                                                   {"Label4", w.Label4, 27, true},
                                                   {"namlab", w.namlab, 11, true},
                                                   {"sc1lab", w.sc1lab, 19, true},
                                                   {"iorka", w.iorka, 88, true},
                                                   {"Button1", w.Button1, 19, true},
                                                   {"passb", w.passb, 19, true}}) {
        SCOPED_TRACE(c.name);
        // QFontInfo tells which font was really found, where QFont would only repeat what was
        // asked for. A missing family that Qt quietly replaced is therefore caught here.
        const QFontInfo info(c.widget->font());
        EXPECT_EQ(info.family(), QStringLiteral("Liberation Sans"));
        EXPECT_EQ(info.pixelSize(), c.pixels);
        EXPECT_EQ(info.bold(), c.bold);
    }
    EXPECT_TRUE(w.passb->font().underline());
    // Buttons draw their text with the ButtonText role and labels with WindowText, so each colour
    // is looked up under the role that its kind of widget uses.
    EXPECT_EQ(w.passb->palette().color(QPalette::ButtonText), QColor(255, 0, 0));
    EXPECT_EQ(w.Label4->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    EXPECT_EQ(w.iorka->palette().color(QPalette::WindowText), QColor(255, 255, 255));
}

TEST_F(MainWindowTest, OptionsMenuHoldsItsItemsWithOneLimitChecked) {
    QStringList texts;
    for (QAction* a : window->PopMenu1->actions())
        texts << a->text();
    // Whole lists are compared, so the order counts too, and an added item or separator would fail
    // the test.
    EXPECT_EQ(texts,
              (QStringList{"Επιλογή τράπουλας", "Όριο παιχνιδιού", "Στατιστικά", "Χρώμα",
                           "Κίνηση καρτών", "Ήχοι", "Νέος παίκτης", "Αντίπαλος", "Συμβουλή"}));
    QStringList limits;
    for (QAction* a : window->N1->actions())
        limits << a->text();
    EXPECT_EQ(limits, (QStringList{"50", "100", "150", "200"}));
    EXPECT_TRUE(window->limitGroup->isExclusive());
    EXPECT_EQ(window->limitGroup->checkedAction(), window->N1001);

    // N501 stands for the limit 50, as its menu text says. Triggering it must change the table's
    // limit and the check mark together, without any message.
    window->N501->trigger();
    EXPECT_EQ(t().GameLimit, 50);
    EXPECT_EQ(window->limitGroup->checkedAction(), window->N501);
    EXPECT_TRUE(prompts.shown.empty());
}

TEST_F(MainWindowTest, RefusedLimitLeavesTheCheckMarkWhereItWas) {
    // With a score of 120 the limit 150 is still ahead and is accepted, while 50 has been passed
    // and is refused.
    t().PlayerScore = 120;
    window->N1501->trigger();
    window->N501->trigger();
    EXPECT_EQ(t().GameLimit, 150);
    // Triggering a checkable action in an exclusive group moves the check mark by itself, before
    // the limit is judged. After a refusal the window has to put it back on 150.
    EXPECT_EQ(window->limitGroup->checkedAction(), window->N1501);
    EXPECT_EQ(
        prompts.lastText(),
        QStringLiteral("Δεν γίνεται να αλλαχτεί το όριο αν κάποιος παίκτης το έχει ήδη περάσει."));
}

// ---- leaving -----------------------------------------------------------------

namespace {

// EscapeOnButton sends the key to a button instead of the window, since a focused child gets the
// key first and must not keep it.
enum class Leave { Escape, ExitButton, EscapeOnButton };

struct LeaveCase {
    const char* name;
    Leave how;
    bool inGame;
    std::optional<bool> answer; // nullopt: no question expected
    bool closes;
};

// GoogleTest finds this by its name and argument type and prints the case's name in messages
// instead of its raw bytes. Nothing in this file calls it by name, hence maybe_unused.
[[maybe_unused]] void PrintTo(const LeaveCase& c, std::ostream* os) {
    *os << c.name;
}

} // namespace

class LeaveTest : public MainWindowTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeaveTest, AsksOnlyDuringAGame) {
    const LeaveCase& c = GetParam();
    showWindow();
    if (c.inGame) startGame();
    // Counted after the game has started, so that only boxes shown by leaving make a difference
    // below.
    const auto shownBefore = prompts.shown.size();
    // The answer is queued before the key or click, because the question is asked and answered
    // while that event is being handled.
    if (c.answer) prompts.yesNoAnswers.push_back(*c.answer);

    switch (c.how) {
    case Leave::Escape:
        QTest::keyClick(window.get(), Qt::Key_Escape);
        break;
    case Leave::EscapeOnButton:
        QTest::keyClick(window->optb, Qt::Key_Escape);
        break;
    case Leave::ExitButton:
        QTest::mouseClick(window->exitb, Qt::LeftButton);
        break;
    }

    EXPECT_EQ(window->isVisible(), !c.closes);
    // An assertion that stops the test, because back() below must not be called on an empty list.
    // With no answer in the case, the count must not have moved at all.
    ASSERT_EQ(prompts.shown.size(), shownBefore + (c.answer ? 1 : 0));
    if (c.answer) {
        const auto& box = prompts.shown.back();
        EXPECT_TRUE(box.question);
        EXPECT_EQ(box.text, QStringLiteral("Θέλετε να αφήσετε το παιχνίδι;"));
        // Both ways ask the same question, but in different boxes: the exit button's has its own
        // caption and no icon, Escape's has the question icon.
        if (c.how == Leave::ExitButton) {
            EXPECT_EQ(box.caption, QStringLiteral("Λιορκά 1.2"));
            EXPECT_EQ(box.icon, Icon::None);
        } else {
            EXPECT_EQ(box.caption, QStringLiteral("Λιόρκα"));
            EXPECT_EQ(box.icon, Icon::Question);
        }
    }
    // The window stays open only in the cases answered with No during a game, so this checks that
    // the game and its timer go on as if nothing had been asked.
    if (!c.closes) {
        EXPECT_EQ(t().GameActive, c.inGame);
        EXPECT_EQ(window->Timer1->isActive(), c.inGame);
    }
    // No game was finished, so leaving writes nothing.
    EXPECT_FALSE(QFile::exists(settingsPath()));
}

// The last argument turns each case's name into part of the test's name, so names must be unique
// and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Leaving, LeaveTest,
    ::testing::Values(LeaveCase{"EscapeIdle", Leave::Escape, false, std::nullopt, true},
                      LeaveCase{"EscapeInGameYes", Leave::Escape, true, true, true},
                      LeaveCase{"EscapeInGameNo", Leave::Escape, true, false, false},
                      LeaveCase{"EscapeOnAButtonInGameYes", Leave::EscapeOnButton, true, true,
                                true},
                      LeaveCase{"ExitIdle", Leave::ExitButton, false, std::nullopt, true},
                      LeaveCase{"ExitInGameYes", Leave::ExitButton, true, true, true},
                      LeaveCase{"ExitInGameNo", Leave::ExitButton, true, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainWindowTest, TitleBarCloseAsksNothingEvenDuringAGame) {
    showWindow();
    startGame();
    const auto shownBefore = prompts.shown.size();
    window->close();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(prompts.shown.size(), shownBefore);
    // The window object outlives its closing, so a timer left running would go on firing on a
    // window nobody sees.
    EXPECT_FALSE(window->Timer1->isActive());
}

// ---- the reveal sequence -----------------------------------------------------

namespace {

struct RevealCase {
    const char* name;
    QString typed;
    // Sends the keys to Button1 instead of the window, to show that the sequence also works while
    // a button has the focus.
    bool onButton;
    bool revealed;
};

[[maybe_unused]] void PrintTo(const RevealCase& c, std::ostream* os) {
    *os << c.name;
}

} // namespace

class RevealTest : public MainWindowTest, public ::testing::WithParamInterface<RevealCase> {};

TEST_P(RevealTest, ThreeKeysTurnTheComputersCardsFaceUp) {
    const RevealCase& c = GetParam();
    showWindow();
    startGame();
    const auto shownBefore = prompts.shown.size();
    // The cast gives both branches a common type: a pointer to the button and one to the window do
    // not convert to each other.
    type(c.onButton ? static_cast<QWidget*>(window->Button1) : window.get(), c.typed);

    EXPECT_EQ(t().CheatOn, c.revealed);
    // Typing on the start/end button never presses it.
    EXPECT_TRUE(t().GameActive);
    // With an empty hand the loop below would check nothing and still pass.
    ASSERT_GT(t().ComputerCount, 0);
    for (int i = 1; i <= t().ComputerCount; ++i)
        EXPECT_EQ(window->Cards[t().ComputerHand[i]]->State(), c.revealed ? ctFront : ctBack);
    if (c.revealed) {
        ASSERT_EQ(prompts.shown.size(), shownBefore + 1);
        EXPECT_TRUE(prompts.lastText().startsWith(QStringLiteral("Το cheat ενεργοποιήθηκε.")));
    } else {
        EXPECT_EQ(prompts.shown.size(), shownBefore);
    }
}

// The Greek capitals are what the K, U and B keys type on a Greek layout; the small Greek letters
// are not accepted. "kxub" fails because its last three keys are "xub", and "ub" because the two
// keys alone leave the first place unmatched.
INSTANTIATE_TEST_SUITE_P(
    Keys, RevealTest,
    ::testing::Values(RevealCase{"LatinSmall", QStringLiteral("kub"), false, true},
                      RevealCase{"LatinCapitals", QStringLiteral("KUB"), false, true},
                      RevealCase{"LatinSmallOnAButton", QStringLiteral("kub"), true, true},
                      RevealCase{"GreekCapitals", QStringLiteral("ΚΘΒ"), false, true},
                      RevealCase{"GreekSmall", QStringLiteral("κθβ"), false, false},
                      RevealCase{"TwoKeysOnly", QStringLiteral("ub"), false, false},
                      RevealCase{"Interrupted", QStringLiteral("kxub"), false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainWindowTest, RevealSequenceTogglesBackWhenTypedAgain) {
    showWindow();
    startGame();
    // Only the third and the sixth key complete the sequence, so it is switched on and then off
    // again, and the last message is the one for switching off.
    type(window.get(), QStringLiteral("kubkub"));
    EXPECT_FALSE(t().CheatOn);
    EXPECT_EQ(prompts.lastText(), QStringLiteral("Το cheat απενεργοποιήθηκε.\n-- FAIRPLAY -- !!!"));
    for (int i = 1; i <= t().ComputerCount; ++i)
        EXPECT_EQ(window->Cards[t().ComputerHand[i]]->State(), ctBack);
}

TEST_F(MainWindowTest, KeysOutsideAGameLeaveTheKeyBufferAlone) {
    showWindow();
    type(window.get(), QStringLiteral("ku"));
    // The buffer still has its starting value, so "ku" typed before the game has left no trace.
    EXPECT_EQ(t().KeyBuf, U"aaa");
    // Only keys typed during the game make up the sequence.
    startGame();
    type(window.get(), QStringLiteral("b"));
    EXPECT_FALSE(t().CheatOn);
    // A key enters on the right and pushes out the leftmost one: "aaa" becomes "aab". Had the
    // earlier "ku" been kept, this b would have completed "kub" and turned the cards.
    EXPECT_EQ(t().KeyBuf, U"aab");
}

// ---- the options menu at the mouse -------------------------------------------

TEST_F(MainWindowTest, RightClickOpensTheMenuAtTheMouseOnTheTableAndTheLogoOnly) {
    showWindow();
    struct Click {
        const char* name;
        QWidget* target;
        // Relative to the target widget, while the menu's own position is in screen coordinates,
        // hence the mapToGlobal() below.
        QPoint at;
        bool opens;
    };
    for (const Click& c : std::vector<Click>{{"table", window.get(), {40, 500}, true},
                                             {"logo picture", window->Image1, {20, 30}, true},
                                             {"logo text", window->iorka, {30, 40}, true},
                                             {"message line", window->Label2, {10, 10}, false}}) {
        SCOPED_TRACE(c.name);
        QTest::mouseClick(c.target, Qt::RightButton, Qt::NoModifier, c.at);
        EXPECT_EQ(window->PopMenu1->isVisible(), c.opens);
        if (c.opens) {
            EXPECT_EQ(window->PopMenu1->pos(), c.target->mapToGlobal(c.at));
        }
        // A menu left open would make the next case's visibility check meaningless, above all the
        // last one, which expects no menu.
        window->PopMenu1->hide();
    }
    // The same spot that opened the menu in the first case, so only the mouse button differs.
    QTest::mouseClick(window.get(), Qt::LeftButton, Qt::NoModifier, {40, 500});
    EXPECT_FALSE(window->PopMenu1->isVisible());
}

TEST_F(MainWindowTest, OptionsButtonOpensTheMenuJustBelowIt) {
    showWindow();
    // Far enough left that the menu fits on the screen unmoved.
    window->move(-400, 0);
    QTest::mouseClick(window->optb, Qt::LeftButton);
    ASSERT_TRUE(window->PopMenu1->isVisible());
    // The button's rows run from 0 to height - 1, so y = height is the first row beneath it: 33
    // for a button 33 pixels high.
    EXPECT_EQ(window->PopMenu1->pos(),
              window->optb->mapToGlobal(QPoint(0, window->optb->height())));
    window->PopMenu1->hide();

    // The event carries the point both within the button and on the screen. A right click must
    // open the menu at that point, not below the button as a left click does.
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, QPoint(5, 6),
                                 window->optb->mapToGlobal(QPoint(5, 6)));
    // sendEvent() delivers at once and does not take ownership, so the event can live on the stack
    // and the menu can be checked on the next line.
    QApplication::sendEvent(window->optb, &rightClick);
    ASSERT_TRUE(window->PopMenu1->isVisible());
    EXPECT_EQ(window->PopMenu1->pos(), window->optb->mapToGlobal(QPoint(5, 6)));
    window->PopMenu1->hide();
}
