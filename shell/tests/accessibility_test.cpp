// What the table says to a screen reader: the names and roles of cards and
// controls, and the announcements of what happens, in process. The real
// AT-SPI client is atspi_client.py; orca_speech_test.py is Orca itself.
#include "KeyboardFixture.h"
#include "cardctl/CardAccessible.h"
#include "speech/Announcer.h"
#include "speech/AnnouncerTexts.h"
#include "table/PlayerTurn.h"
#include "window/OpponentChoice.h"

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
         {Case{ctFront, csHearts, 13, "Ρήγας κούπα"}, Case{ctFront, csClubs, 1, "Άσος σπαθί"},
          Case{ctFront, csDiamonds, 10, "Δεκάρι καρό"},
          Case{ctFront, csSpades, 12, "Ντάμα μπαστούνι"},
          Case{ctFront, csHearts, 11, "Βαλές κούπα"}, Case{ctFront, csClubs, 7, "Εφτάρι σπαθί"},
          Case{ctFront, csDiamonds, 8, "Οχτάρι καρό"}, Case{ctBack, csHearts, 13, "Κλειστό φύλλο"}})
        EXPECT_EQ(spokenCard(c.state, c.suit, c.value), QString::fromUtf8(c.spoken));
}

// After a verb or "με" the masculine names take the accusative; the others
// stay as they are.
TEST(AnnouncerTexts, ACardAfterAVerbIsInTheAccusative) {
    struct Case {
        TCardSuit suit;
        int value;
        const char* spoken;
    };
    for (const Case& c :
         {Case{csClubs, 1, "Άσο σπαθί"}, Case{csHearts, 11, "Βαλέ κούπα"},
          Case{csDiamonds, 13, "Ρήγα καρό"}, Case{csSpades, 12, "Ντάμα μπαστούνι"},
          Case{csSpades, 9, "Εννιάρι μπαστούνι"}, Case{csHearts, 2, "Δυάρι κούπα"}}) {
        CardSlot card;
        card.Suit = c.suit;
        card.Value = c.value;
        EXPECT_EQ(spokenFaceAfterVerb(card), QString::fromUtf8(c.spoken)) << c.spoken;
    }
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
        EXPECT_EQ(card->role(), QAccessible::ListItem) << "a card of a hand, not a button";
        EXPECT_EQ(card->text(QAccessible::Name),
                  spokenCard(ctFront, slot.Suit, slot.Value) +
                      QStringLiteral(", %1 από %2").arg(i + 1).arg(ids.size()));
        EXPECT_TRUE(card->state().focusable);
    }
    QAccessibleInterface* deck = of(window->Cards[t().NextDraw]);
    EXPECT_EQ(deck->text(QAccessible::Name), QStringLiteral("Κλειστό φύλλο, τράπουλα"));
    EXPECT_EQ(deck->role(), QAccessible::ListItem);
    // The computer's cards are list items too, unavailable: any card may come
    // to the person's row, and a screen reader keeps the role it first read.
    QAccessibleInterface* theirs = of(window->Cards[t().ComputerHand[1]]);
    EXPECT_EQ(theirs->text(QAccessible::Name), QStringLiteral("Κλειστό φύλλο, του Υπολογιστή"));
    EXPECT_EQ(theirs->role(), QAccessible::ListItem);
    EXPECT_TRUE(theirs->state().disabled);
    EXPECT_FALSE(theirs->actionInterface()->actionNames().contains(
        QAccessibleActionInterface::pressAction()));
    EXPECT_EQ(of(window->PileCards[t().PileShown])->role(), QAccessible::Graphic);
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

TEST_F(AccessibleTableTest, EveryTableCardIsAListItemForItsWholeLife) {
    for (int id = 1; id <= kCardCount; ++id)
        EXPECT_EQ(of(window->Cards[id])->role(), QAccessible::ListItem) << id;
    startGameByKeys();
    for (int id = 1; id <= kCardCount; ++id)
        EXPECT_EQ(of(window->Cards[id])->role(), QAccessible::ListItem) << id;
}

TEST(AnnouncerTexts, TheComputersMoveIsSaidWithTheSuitOfItsCard) {
    ScriptedPrompts prompts;
    MersenneSource random;
    SteppingClock clock;
    Table t(prompts, random, clock);
    struct Case {
        const char* line;
        int value;
        TCardSuit suit;
        const char* said;
    };
    for (const Case& c : {
             Case{"Ρίχνω 10.", 10, csDiamonds, "Ρίχνω Δεκάρι καρό."},
             Case{"Τράβα 2 φύλλα!!!Ρίχνω 7.", 7, csSpades,
                  "Τράβα 2 φύλλα!!! Ρίχνω Εφτάρι μπαστούνι."},
             Case{"Τράβηξα 4 φύλλα, Ρίχνω Ρήγα", 13, csHearts,
                  "Τράβηξα 4 φύλλα, Ρίχνω Ρήγα κούπα."},
             Case{"Τράβηξα φύλλο. Ρίχνω Βαλέ", 11, csClubs, "Τράβηξα φύλλο. Ρίχνω Βαλέ σπαθί."},
             Case{"Τράβηξα φύλλο. Αλλάζω σε, Κούπες.", 1, csHearts,
                  "Τράβηξα φύλλο. Ρίχνω Άσο. Αλλάζω σε Κούπα."},
             Case{"Αλλάζω σε, Μπαστούνι.", 1, csSpades, "Ρίχνω Άσο. Αλλάζω σε Μπαστούνι."},
             Case{"Τράβηξα φύλλο. Τράβηξα φύλλο. Τράβηξα φύλλο. Πάσο", 5, csClubs,
                  "Τράβηξα 3 φύλλα. Πάσο."},
         }) {
        t.TopCard = 20;
        t.Cards[20].Value = c.value;
        t.Cards[20].Suit = c.suit;
        EXPECT_EQ(spokenComputerMove(QString::fromUtf8(c.line), t), QString::fromUtf8(c.said))
            << c.line;
    }
}

// The hint names cards as every other text does, never by digits.
TEST(AnnouncerTexts, TheHintNamesTheCardAfterItsVerb) {
    ScriptedPrompts prompts;
    MersenneSource random;
    SteppingClock clock;
    Table t(prompts, random, clock);
    t.PlayerCount = 5;
    struct Case {
        SeatMove move;
        int value;
        TCardSuit suit;
        const char* shown;
    };
    for (const Case& c : {
             Case{{MoveKind::Lay, 20, csSpades}, 9, csSpades, "Συμβουλή: ρίξε Εννιάρι μπαστούνι"},
             Case{{MoveKind::Lay, 20, csDiamonds}, 13, csDiamonds, "Συμβουλή: ρίξε Ρήγα καρό"},
             Case{{MoveKind::Lay, 20, csHearts},
                  1,
                  csClubs,
                  "Συμβουλή: ρίξε Άσο σπαθί και άλλαξε σε Κούπα"},
             Case{{MoveKind::Draw}, 0, csClubs, "Συμβουλή: τράβηξε φύλλο"},
             Case{{MoveKind::PayChain}, 0, csClubs, "Συμβουλή: τράβηξε τα φύλλα"},
             Case{{MoveKind::Pass}, 0, csClubs, "Συμβουλή: Πάσο"},
         }) {
        t.Cards[20].Value = c.value;
        t.Cards[20].Suit = c.suit;
        EXPECT_EQ(hintText(t, c.move), QString::fromUtf8(c.shown)) << c.shown;
    }
    // The last card goes out: the suit an Ace would name no longer matters.
    t.PlayerCount = 1;
    t.Cards[20].Value = 1;
    EXPECT_EQ(hintText(t, {MoveKind::Lay, 20, csHearts}),
              QStringLiteral("Συμβουλή: ρίξε Άσο σπαθί"));
}

class AnnouncerTest : public AccessibleTableTest {
protected:
    Announcer& announcer() { return window->announcer(); }
    // The notification a screen reader was shown last: its words and
    // whether it is on show.
    QString shownNotification() {
        QString shown;
        for (QWidget* w : window->findChildren<QWidget*>()) {
            QAccessibleInterface* a = of(w);
            if (a && a->role() == QAccessible::Notification && w->isVisible() &&
                a->text(QAccessible::Name) == announcer().last())
                shown = a->text(QAccessible::Name);
        }
        return shown;
    }
    // Puts a card of the person's row that cannot be laid on the pile.
    int unplayableCard() {
        const int id = row().front();
        CardSlot& top = t().Cards[t().TopCard];
        top.Value = 13;
        top.Suit = csHearts;
        t().Cards[id].Value = 9;
        t().Cards[id].Suit = csClubs;
        window->render();
        return id;
    }
};

TEST_F(AnnouncerTest, TheDealSaysTheTopCardAndWhoseTurnItIs) {
    startGameByKeys();
    const CardSlot& top = t().Cards[t().TopCard];
    EXPECT_EQ(announcer().last(), QStringLiteral("Μοίρασμα. Πάνω στο σωρό %1. Παίζεις.")
                                      .arg(spokenCard(ctFront, top.Suit, top.Value)));
    EXPECT_EQ(shownNotification(), announcer().last());
}

TEST_F(AnnouncerTest, TheComputersMoveIsSpokenWithoutMovingTheFocus) {
    startGameByKeys();
    CardSlot& deck = t().Cards[t().NextDraw];
    deck.Value = 1;
    deck.Suit = csClubs;
    markDeck();
    press(Qt::Key_Return);
    EXPECT_EQ(announcer().last(), QStringLiteral("Τράβηξες Άσο σπαθί."));
    markPass();
    press(Qt::Key_Return);
    ASSERT_FALSE(t().PlayersTurn);
    EXPECT_EQ(announcer().last(), QStringLiteral("Πάσο. Παίζει ο Υπολογιστής."));
    QWidget* focused = QApplication::focusWidget();

    window->Timer1Timer();
    const QString said = announcer().last();
    EXPECT_TRUE(said.startsWith(spokenComputerMove(window->Label2->text(), t())))
        << said.toStdString();
    if (t().PlayersTurn) {
        EXPECT_TRUE(said.endsWith(window->Labelst->text())) << said.toStdString();
    }
    EXPECT_EQ(shownNotification(), said);
    EXPECT_EQ(QApplication::focusWidget(), focused) << "the focus stays where it was";

    // A render that changes nothing says nothing again.
    announcer().say(QStringLiteral("-"));
    window->render();
    EXPECT_EQ(announcer().last(), QStringLiteral("-"));
}

TEST_F(AnnouncerTest, TheSameMoveTwiceIsSpokenTwice) {
    startGameByKeys();
    t().PlayersTurn = false;
    window->render();
    for (int turn = 0; turn < 2; ++turn) {
        announcer().say(QString());
        // The same words on the message line, another card on the pile.
        t().ui.Label2 = "Τράβηξα φύλλο. Πάσο";
        t().ComputerCount += 1;
        window->render();
        EXPECT_EQ(announcer().last(), QStringLiteral("Τράβηξα φύλλο. Πάσο.")) << turn;
    }
}

TEST_F(AnnouncerTest, ARefusedLayIsToldWhy) {
    startGameByKeys();
    const int id = unplayableCard();
    markRowCard(id);
    press(Qt::Key_Return);
    EXPECT_EQ(t().PlayerCount, 7);
    EXPECT_EQ(announcer().last(), QStringLiteral("Εννιάρι σπαθί δεν ταιριάζει με Ρήγα κούπα."));

    markDeck();
    press(Qt::Key_Return);
    markDeck();
    press(Qt::Key_Return);
    EXPECT_EQ(t().PlayerCount, 8) << "one draw a turn";
    EXPECT_EQ(announcer().last(), QStringLiteral("Τράβηξες ήδη. Ρίξε φύλλο ή πάσο."));
}

TEST_F(AnnouncerTest, TheTableIsSpokenOnDemand) {
    startGameByKeys();
    press(Qt::Key_T);
    EXPECT_EQ(announcer().last(), spokenTable(t()));
    const CardSlot& top = t().Cards[t().TopCard];
    EXPECT_EQ(announcer().last(),
              QStringLiteral("Πάνω στο σωρό %1. Παίζεις. Έχεις 7 φύλλα, ο Υπολογιστής 7. "
                             "Σκορ: Νίκος 0, Υπολογιστής 0, όριο 100.")
                  .arg(spokenFace(top)));
    EXPECT_EQ(t().PlayerCount, 7) << "the key plays nothing";
}

// The person's Ace is said with the suit it asks for in the one word every
// spoken text uses; the table key names the Ace by its own suit and then
// the suit it asks for.
TEST_F(AnnouncerTest, AnAceIsSaidWithItsOwnSuitAndTheSuitItAsksFor) {
    startGameByKeys();
    const int id = row().front();
    t().Cards[id].Value = 1;
    t().Cards[id].Suit = csSpades;
    t().Cards[t().TopCard].Value = 5; // never an Ace on an Ace
    window->render();
    whenModal([this](QWidget*) {
        // Clubs, diamonds, spades, hearts: three to the right.
        for (int i = 0; i < 3; ++i)
            press(Qt::Key_Right);
        press(Qt::Key_Return);
    });
    markRowCard(id);
    press(Qt::Key_Return);
    window->windowHandle()->requestActivate();
    ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == window.get(); }));
    ASSERT_EQ(t().TopCard, id);
    EXPECT_EQ(announcer().last(),
              QStringLiteral("Έριξες Άσο. Αλλάζεις σε Κούπα. Παίζει ο Υπολογιστής."));

    press(Qt::Key_T);
    EXPECT_TRUE(announcer().last().startsWith(
        QStringLiteral("Πάνω στο σωρό Άσος μπαστούνι, ζητά Κούπα. Παίζει ο Υπολογιστής.")))
        << announcer().last().toStdString();
}

TEST_F(AnnouncerTest, AHintIsSpokenEveryTimeItIsAskedFor) {
    startGameByKeys();
    window->opponent->settings.playouts = 200;
    for (int ask = 0; ask < 2; ++ask) {
        announcer().say(QStringLiteral("-"));
        window->opponent->hint();
        QTRY_VERIFY_WITH_TIMEOUT(!window->opponent->searching(), 10000);
        // The second time the words stand on the message line already.
        EXPECT_TRUE(announcer().last().startsWith(QStringLiteral("Συμβουλή: "))) << ask;
        EXPECT_EQ(announcer().last(), window->Label2->text() + QLatin1Char('.')) << ask;
    }
}

// Puts the faces on cards of the table: the top card and the cards given.
class ByEarTest : public AnnouncerTest {
protected:
    void face(int id, int value, TCardSuit suit) {
        t().Cards[std::size_t(id)].Value = value;
        t().Cards[std::size_t(id)].Suit = suit;
    }
    // Every card of the row a 5 of clubs, on a King of hearts: none fits.
    void nothingFits() {
        face(t().TopCard, 13, csHearts);
        for (int id : row())
            face(id, 5, csClubs);
    }
};

// After a draw the drawn card holds the mark and the focus, so that Enter
// lays it; the deck is not marked again.
TEST_F(ByEarTest, TheDrawnCardTakesTheMarkAndTheFocus) {
    startGameByKeys();
    nothingFits();
    const int drawn = t().NextDraw;
    face(drawn, 9, csHearts);
    window->render();
    markDeck();
    press(Qt::Key_Return);
    ASSERT_EQ(t().PlayerCount, 8);
    EXPECT_EQ(play().place(), KeyboardPlay::Place::Row);
    EXPECT_EQ(play().markedCard(), drawn);
    EXPECT_EQ(QApplication::focusWidget(), window->Cards[drawn]);
    EXPECT_EQ(announcer().last(), QStringLiteral("Τράβηξες Εννιάρι κούπα."));
    press(Qt::Key_Return);
    EXPECT_EQ(t().TopCard, drawn) << "Enter lays the drawn card";
}

// What a lay did is said before the card that takes the laid card's place
// gets the focus: a screen reader speaks in the order it is told.
TEST_F(ByEarTest, ALayIsSaidBeforeTheFocusMovesOn) {
    startGameByKeys();
    nothingFits();
    const int laid = row()[1];
    face(laid, 4, csHearts);
    window->render();
    markRowCard(laid);

    struct Order : QObject {
        QStringList seen;
        bool eventFilter(QObject* watched, QEvent* event) override {
            auto* widget = qobject_cast<QWidget*>(watched);
            QAccessibleInterface* a =
                widget ? QAccessible::queryAccessibleInterface(widget) : nullptr;
            if (a && event->type() == QEvent::FocusIn) seen << QStringLiteral("focus");
            if (a && event->type() == QEvent::Show && a->role() == QAccessible::Notification)
                seen << a->text(QAccessible::Name);
            return false;
        }
    } order;
    qApp->installEventFilter(&order);
    press(Qt::Key_Return);
    qApp->removeEventFilter(&order);
    ASSERT_EQ(t().TopCard, laid);
    ASSERT_FALSE(order.seen.isEmpty());
    EXPECT_EQ(order.seen.front(), QStringLiteral("Έριξες Τεσσάρι κούπα. Παίζει ο Υπολογιστής."))
        << order.seen.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(order.seen.contains(QStringLiteral("focus")));
}

// An 8 keeps the turn, for either side, and the listener is told so.
TEST_F(ByEarTest, AnEightSaysWhoPlaysAgain) {
    startGameByKeys();
    nothingFits();
    const int eight = row()[2];
    face(eight, 8, csHearts);
    window->render();
    markRowCard(eight);
    press(Qt::Key_Return);
    ASSERT_EQ(t().TopCard, eight);
    ASSERT_TRUE(t().PlayersTurn);
    EXPECT_EQ(announcer().last(), QStringLiteral("Έριξες Οχτάρι κούπα. Παίζεις ξανά."));

    t().PlayersTurn = false;
    EXPECT_EQ(spokenComputerMove(QStringLiteral("Τράβηξα φύλλο. Ρίχνω 8."), t()),
              QStringLiteral("Τράβηξα φύλλο. Ρίχνω Οχτάρι κούπα. Παίζω ξανά."));
    t().ComputerCount = 0; // its last card: the round ends, nobody plays again
    EXPECT_EQ(spokenComputerMove(QStringLiteral("Ρίχνω 8."), t()),
              QStringLiteral("Ρίχνω Οχτάρι κούπα."));
}

// X, and Χ on a Greek layout, say the row: the cards that fit first with
// their places, then every card from the left; the mark stays.
TEST_F(ByEarTest, TheHandKeySaysTheCardsThatFitThenTheRow) {
    startGameByKeys();
    nothingFits();
    const std::vector<int> ids = row();
    face(ids[1], 12, csHearts);
    face(ids[4], 13, csSpades);
    window->render();
    markRowCard(ids[0]);
    QWidget* focused = QApplication::focusWidget();
    const auto rowSaid = [&] {
        QStringList all;
        for (int id : ids)
            all << spokenFace(t().Cards[std::size_t(id)]);
        return QStringLiteral(" Στο χέρι: ") + all.join(QStringLiteral(", ")) + QLatin1Char('.');
    };
    for (auto [key, typed] : {std::pair{Qt::Key_X, QStringLiteral("x")},
                              std::pair{Qt::Key(0x03A7), QStringLiteral("χ")}}) {
        announcer().say(QStringLiteral("-"));
        QTest::sendKeyEvent(QTest::Click, focused, key, typed, Qt::NoModifier);
        EXPECT_EQ(announcer().last(),
                  QStringLiteral("Ταιριάζουν: Ντάμα κούπα, θέση 2. Ρήγας μπαστούνι, θέση 5.") +
                      rowSaid());
        EXPECT_EQ(QApplication::focusWidget(), focused);
        EXPECT_EQ(play().markedCard(), ids[0]);
    }
    face(ids[1], 5, csClubs);
    face(ids[4], 5, csClubs);
    window->render();
    press(Qt::Key_X);
    EXPECT_EQ(announcer().last(), QStringLiteral("Δεν ταιριάζει κανένα.") + rowSaid());
}
