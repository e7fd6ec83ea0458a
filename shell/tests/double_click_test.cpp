// A double-click acts as one click: on the table's cards, in the choosers,
// and when its first click closes a dialog, not on the table behind it.
#include "dialogs/BackChooser.h"
#include "MainWindowFixture.h"
#include "dialogs/SuitChooser.h"
#include "table/Layout.h"

#include <QMenu>
#include <QSignalSpy>
#include <QTimer>

namespace {

// A double-click on one widget, with a second press before the double-click
// event as some platforms send it (Qt 6.4 on X11 sends none; the cards
// test both).
void doubleClick(QWidget* widget) {
    QTest::mousePress(widget, Qt::LeftButton);
    QTest::mouseRelease(widget, Qt::LeftButton);
    QTest::mousePress(widget, Qt::LeftButton);
    QTest::mouseDClick(widget, Qt::LeftButton);
    QTest::mouseRelease(widget, Qt::LeftButton);
}

void send(QWidget* widget, QEvent::Type type, QPoint globalPos, ulong timestamp) {
    const QPointF local = widget->rect().center();
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
    QMouseEvent event(type, local, QPointF(globalPos), Qt::LeftButton, held, Qt::NoModifier);
    event.setTimestamp(timestamp);
    QApplication::sendEvent(widget, &event);
}

} // namespace

class DoubleClickTest : public MainWindowTest {
protected:
    // A game with the person to play and the given faces at the start of
    // the row (in hand order).
    void dealWith(std::initializer_list<std::pair<TCardSuit, int>> faces) {
        showWindow();
        startGame();
        t().PlayersTurn = true;
        t().HasDrawn = false;
        putFaces(*window, faces);
    }
};

TEST_F(DoubleClickTest, OnTheDeckWhilePayingAChainOfTwoDrawsOneCard) {
    dealWith({});
    t().SevenCount = 1;
    t().SevenDraw = 2;
    const int held = t().PlayerCount;
    // The second half lands on the next deck card, at the same place.
    QTest::mousePress(window->Cards[t().NextDraw], Qt::LeftButton);
    QTest::mouseRelease(window->Cards[t().NextDraw], Qt::LeftButton);
    ASSERT_EQ(t().PlayerCount, held + 1);
    QTest::mouseDClick(window->Cards[t().NextDraw], Qt::LeftButton); // as X11 sends it
    QTest::mouseRelease(window->Cards[t().NextDraw], Qt::LeftButton);
    EXPECT_EQ(t().PlayerCount, held + 1);
    EXPECT_EQ(t().SevenDraw, 1);
}

TEST_F(DoubleClickTest, OnAnEightLaysTheEightAloneNotTheCardThatSlidUnderTheMouse) {
    dealWith({{csHearts, 8}, {csHearts, 5}});
    const int eight = t().PlayerHand[1], five = t().PlayerHand[2];
    // The first click lays the 8; the second half of the double-click
    // lands on the card that now lies under the mouse.
    QTest::mousePress(window->Cards[eight], Qt::LeftButton);
    QTest::mouseRelease(window->Cards[eight], Qt::LeftButton);
    ASSERT_EQ(t().TopCard, eight);
    QTest::mouseDClick(window->Cards[five], Qt::LeftButton); // as X11 sends it
    QTest::mouseRelease(window->Cards[five], Qt::LeftButton);
    EXPECT_EQ(t().TopCard, eight);
    EXPECT_TRUE(t().PlayersTurn) << "the 8 plays again";
}

TEST_F(DoubleClickTest, OnTheTableOpensTheMenuOnce) {
    dealWith({});
    QSignalSpy opened(window->PopMenu1, &QMenu::aboutToShow);
    const QPoint free(20, 20);
    QTest::mousePress(window.get(), Qt::RightButton, {}, free);
    QTest::mouseRelease(window.get(), Qt::RightButton, {}, free);
    window->PopMenu1->close();
    QTest::mousePress(window.get(), Qt::RightButton, {}, free);
    QTest::mouseDClick(window.get(), Qt::RightButton, {}, free);
    QTest::mouseRelease(window.get(), Qt::RightButton, {}, free);
    EXPECT_EQ(opened.count(), 2) << "one for each click of the double-click, none for its event";
    window->PopMenu1->close();
}

TEST_F(DoubleClickTest, InTheChoosersPicksOnce) {
    TForm2& suits = window->Form2();
    int shown = 0;
    QTimer::singleShot(0, window.get(), [&] {
        ++shown;
        doubleClick(suits.Cards4);
    });
    EXPECT_EQ(suits.choose(), std::optional<TCardSuit>(csHearts));
    EXPECT_FALSE(suits.isVisible());

    TForm4& backs = window->Form4();
    QTimer::singleShot(0, window.get(), [&] {
        ++shown;
        doubleClick(backs.card(7));
    });
    EXPECT_EQ(backs.choose(t().BackStyle), std::optional<int>(7));
    EXPECT_EQ(backs.result(), QDialog::Accepted);
    EXPECT_FALSE(backs.isVisible());
    EXPECT_EQ(shown, 2);

    // The back chooser's background does nothing, twice.
    QTimer::singleShot(0, window.get(), [&] {
        QTest::mouseDClick(&backs, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseRelease(&backs, Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_TRUE(backs.isVisible());
        backs.reject();
    });
    backs.exec();
}

// The second half of a double-click whose first click closed a dialog,
// arriving on the table behind it, as Qt may deliver it there.
enum class SecondHalf {
    DoubleClickOnly,      // what Qt 6.4 on X11 delivers
    PressThenDoubleClick, // what other platforms may deliver
    PressOnly,            // were the double-click not recognised as one
};

struct BehindCase {
    const char* name;
    bool suitChooser;  // else the back chooser
    bool onPassButton; // else on a card of the person's row
    SecondHalf secondHalf;
};

class DoubleClickBehindDialog : public DoubleClickTest,
                                public ::testing::WithParamInterface<BehindCase> {};

TEST_P(DoubleClickBehindDialog, NeverClicksTheTable) {
    const BehindCase c = GetParam();
    dealWith({{csHearts, 5}});
    t().HasDrawn = true; // "Πάσο" would hand the turn over
    window->render();
    const int five = t().PlayerHand[1];
    QWidget* behind = c.onPassButton ? static_cast<QWidget*>(window->passb) : window->Cards[five];
    TCards* chosen = c.suitChooser ? window->Form2().Cards2 : window->Form4().card(3);
    QDialog* dialog = c.suitChooser ? static_cast<QDialog*>(&window->Form2())
                                    : static_cast<QDialog*>(&window->Form4());

    QTimer::singleShot(0, window.get(), [&] {
        const QPoint at = chosen->mapToGlobal(chosen->rect().center());
        send(chosen, QEvent::MouseButtonPress, at, 10'000);
        send(chosen, QEvent::MouseButtonRelease, at, 10'080);
        EXPECT_FALSE(dialog->isVisible());
        if (c.secondHalf != SecondHalf::DoubleClickOnly)
            send(behind, QEvent::MouseButtonPress, at, 10'200);
        if (c.secondHalf != SecondHalf::PressOnly)
            send(behind, QEvent::MouseButtonDblClick, at, 10'200);
        send(behind, QEvent::MouseButtonRelease, at, 10'260);
    });
    dialog->exec();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_TRUE(t().PlayersTurn);
    EXPECT_NE(t().TopCard, five);

    // A click well after the double-click is a click again.
    const QPoint far = behind->mapToGlobal(behind->rect().center());
    send(behind, QEvent::MouseButtonPress, far, 20'000);
    send(behind, QEvent::MouseButtonRelease, far, 20'050);
    if (c.onPassButton)
        EXPECT_FALSE(t().PlayersTurn);
    else
        EXPECT_EQ(t().TopCard, five);
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, DoubleClickBehindDialog,
    ::testing::Values(
        BehindCase{"SuitChooserOverPass", true, true, SecondHalf::DoubleClickOnly},
        BehindCase{"SuitChooserOverRowCard", true, false, SecondHalf::DoubleClickOnly},
        BehindCase{"BackChooserOverPass", false, true, SecondHalf::DoubleClickOnly},
        BehindCase{"BackChooserOverRowCard", false, false, SecondHalf::DoubleClickOnly},
        BehindCase{"PressAndDoubleClickOverPass", true, true, SecondHalf::PressThenDoubleClick},
        BehindCase{"PressAndDoubleClickOverRowCard", false, false,
                   SecondHalf::PressThenDoubleClick},
        BehindCase{"PressAloneOverPass", false, true, SecondHalf::PressOnly},
        BehindCase{"PressAloneOverRowCard", true, false, SecondHalf::PressOnly}),
    [](const auto& info) { return std::string(info.param.name); });
