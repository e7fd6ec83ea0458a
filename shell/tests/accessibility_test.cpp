// What the table says to a screen reader: the names and roles of cards and
// controls, and the announcements of what changes, in process. The real
// AT-SPI client is atspi_client.py.
#include "Announcer.h"
#include "KeyboardFixture.h"
#include "cardctl/CardAccessible.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QLabel>

TEST(SpokenCard, SaysTheFaceInGreek) {
    struct Case {
        TCardState state;
        TCardSuit suit;
        int value;
        const char* spoken;
    };
    for (const Case& c :
         {Case{ctFront, csHearts, 13, "Ρήγας κούπα"}, Case{ctFront, csClubs, 1, "Άσσος σπαθί"},
          Case{ctFront, csDiamonds, 10, "Δεκάρι καρό"},
          Case{ctFront, csSpades, 12, "Ντάμα μπαστούνι"},
          Case{ctFront, csHearts, 11, "Βαλές κούπα"}, Case{ctFront, csClubs, 7, "Εφτάρι σπαθί"},
          Case{ctFront, csDiamonds, 8, "Οχτάρι καρό"}, Case{ctBack, csHearts, 13, "Κλειστό φύλλο"}})
        EXPECT_EQ(spokenCard(c.state, c.suit, c.value), QString::fromUtf8(c.spoken));
}

class AccessibleTableTest : public KeyboardTest {
protected:
    static QAccessibleInterface* of(QObject* object) {
        return QAccessible::queryAccessibleInterface(object);
    }
};

TEST_F(AccessibleTableTest, CardsSayWhatTheyShowAndWhereTheyLie) {
    startGameByKeys();
    const std::vector<int> ids = row();
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const CardSlot& slot = t().Cards[ids[i]];
        QAccessibleInterface* card = of(window->Cards[ids[i]]);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->role(), QAccessible::Button);
        EXPECT_EQ(card->text(QAccessible::Name),
                  spokenCard(ctFront, slot.Suit, slot.Value) +
                      QStringLiteral(", %1 από %2").arg(i + 1).arg(ids.size()));
        EXPECT_TRUE(card->state().focusable);
    }
    QAccessibleInterface* deck = of(window->Cards[t().NextDraw]);
    EXPECT_EQ(deck->text(QAccessible::Name), QStringLiteral("Κλειστό φύλλο, τράπουλα"));
    EXPECT_EQ(deck->role(), QAccessible::Button);
    QAccessibleInterface* theirs = of(window->Cards[t().ComputerHand[1]]);
    EXPECT_EQ(theirs->text(QAccessible::Name), QStringLiteral("Κλειστό φύλλο, του Υπολογιστή"));
    EXPECT_EQ(theirs->role(), QAccessible::Graphic);
    const CardSlot& top = t().PileCards[t().PileShown];
    EXPECT_EQ(of(window->PileCards[t().PileShown])->text(QAccessible::Name),
              spokenCard(ctFront, top.Suit, top.Value) + QStringLiteral(", πάνω στο σωρό"));

    // The press action of a playable card is a click.
    QAccessibleActionInterface* action = deck->actionInterface();
    ASSERT_NE(action, nullptr);
    ASSERT_TRUE(action->actionNames().contains(QAccessibleActionInterface::pressAction()));
    action->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_TRUE(QTest::qWaitFor([this] { return t().PlayerCount == 8; }));
    EXPECT_EQ(of(window->Cards[row()[0]])->text(QAccessible::Name).right(7),
              QStringLiteral("1 από 8"));
}

TEST_F(AccessibleTableTest, ControlsHaveGreekNamesAndRoles) {
    startGameByKeys();
    struct Case {
        QWidget* control;
        QAccessible::Role role;
        const char* name;
    };
    for (const Case& c :
         {Case{window->Button1, QAccessible::Button, "Τέλος"},
          Case{window->optb, QAccessible::Button, "Επιλογές"},
          Case{window->Buthelp, QAccessible::Button, "Βοήθεια"},
          Case{window->Butab, QAccessible::Button, "Σχετικά με το παιχνίδι"},
          Case{window->exitb, QAccessible::Button, "Έξοδος"},
          Case{window->passb, QAccessible::Button, "Πάσο"},
          Case{window->Label4, QAccessible::StaticText, "Σκορ"},
          Case{window->Image1, QAccessible::Graphic, "Λογότυπο της Λιόρκας"},
          Case{window->Cards1, QAccessible::Graphic, "Κλειστό φύλλο, στοίβα της τράπουλας"}}) {
        QAccessibleInterface* a = of(c.control);
        ASSERT_NE(a, nullptr) << c.name;
        EXPECT_EQ(a->role(), c.role) << c.name;
        EXPECT_EQ(a->text(QAccessible::Name), QString::fromUtf8(c.name));
    }
    // Numbers say what they count.
    EXPECT_EQ(of(window->poslab2)->text(QAccessible::Description), QStringLiteral("Τα φύλλα σας"));
    EXPECT_EQ(of(window->sc2lab)->text(QAccessible::Description),
              QStringLiteral("Σκορ του Υπολογιστή"));
}

TEST_F(AccessibleTableTest, TheComputersMoveBecomesTheDescriptionOfTheFocusedWidget) {
    startGameByKeys();
    markDeck();
    press(Qt::Key_Return);
    markPass();
    press(Qt::Key_Return);
    ASSERT_FALSE(t().PlayersTurn);
    QWidget* focused = QApplication::focusWidget();
    ASSERT_EQ(focused, window->passb);
    EXPECT_EQ(focused->accessibleDescription(), QStringLiteral("Παίζει ο Υπολογιστής."));

    window->Timer1Timer();
    const QString said = window->announcer().last();
    EXPECT_TRUE(said.startsWith(window->Label2->text())) << said.toStdString();
    EXPECT_TRUE(said.contains(window->Labelst->text())) << said.toStdString();
    if (window->Label3->isVisible()) {
        EXPECT_TRUE(said.contains(window->Label3->text()));
    }
    EXPECT_EQ(QApplication::focusWidget(), focused) << "the focus stays where it was";
    EXPECT_EQ(focused->accessibleDescription(), said);

    // When the focus moves on, the old announcement leaves that widget, so
    // that it is not read out again with it.
    press(Qt::Key_Up);
    EXPECT_TRUE(focused->accessibleDescription().isEmpty());
}
