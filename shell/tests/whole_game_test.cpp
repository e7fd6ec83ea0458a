// One whole game played through the window's own widgets: the person's
// moves are clicks on card widgets and on "Πάσο", the computer moves on
// timer ticks; the result is in pl.dat as soon as the game ends.
#include "MainWindowFixture.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtCore5Compat/QTextCodec>

namespace {

// Where a widget disagrees with the state it should mirror, or empty.
QString mismatch(const TForm1& w, const Table& t) {
    auto check = [](const TCards* card, const CardSlot& slot) {
        return card->isVisible() == (slot.OnTable && slot.Visible) &&
               (!card->isVisible() ||
                (card->pos() == QPoint(slot.Left, slot.Top) && card->State() == slot.State &&
                 (slot.State != ctFront ||
                  (card->Suit() == slot.Suit && card->Value() == slot.Value))));
    };
    for (int id = 1; id <= kCardCount; ++id)
        if (!check(w.Cards[id], t.Cards[id])) return QStringLiteral("card %1").arg(id);
    for (int i = 1; i <= 3; ++i)
        if (!check(w.PileCards[i], t.PileCards[i])) return QStringLiteral("pile card %1").arg(i);
    struct Caption {
        const char* name;
        const QLabel* label;
        const std::string* text;
    };
    for (const Caption& c :
         {Caption{"Label2", w.Label2, &t.ui.Label2}, Caption{"Labelst", w.Labelst, &t.ui.Labelst},
          Caption{"poslab1", w.poslab1, &t.ui.poslab1},
          Caption{"poslab2", w.poslab2, &t.ui.poslab2}, Caption{"sc1lab", w.sc1lab, &t.ui.sc1lab},
          Caption{"sc2lab", w.sc2lab, &t.ui.sc2lab}})
        if (c.label->text() != QString::fromStdString(*c.text)) return QString::fromLatin1(c.name);
    if (w.Label3->isVisible() != t.ui.Label3Visible) return QStringLiteral("Label3");
    if (w.Timer1->isActive() != t.ui.Timer1Enabled) return QStringLiteral("Timer1");
    return {};
}

QByteArray windows1253(const QString& text) {
    return QTextCodec::codecForName("Windows-1253")->fromUnicode(text);
}

} // namespace

class WholeGameTest : public MainWindowTest {
protected:
    // The person lays the newest card that goes, else draws, else passes.
    void personMoves() {
        for (int i = t().PlayerCount; i >= 1; --i) {
            const int count = t().PlayerCount;
            QTest::mouseClick(window->Cards[t().PlayerHand[i]], Qt::LeftButton);
            if (t().PlayerCount != count || !t().GameActive) return;
        }
        if (!t().HasDrawn && t().NextDraw != 0)
            QTest::mouseClick(window->Cards[t().NextDraw], Qt::LeftButton);
        else
            QTest::mouseClick(window->passb, Qt::LeftButton);
    }
};

TEST_F(WholeGameTest, AGameToFiftyIsPlayedToItsWinnerAndSaved) {
    showWindow();
    window->N501->trigger();
    ASSERT_EQ(t().GameLimit, 50);
    for (int i = 0; i < 200; ++i)
        prompts.suitAnswers.push_back(TCardSuit(i % 4));
    startGame(QStringLiteral("Νίκος"));

    // The real prompts have the window shown (and the move kept) before
    // every box; the winner's box must find the game already in pl.dat, as
    // a kill while it is open keeps it.
    QByteArray whileWinnerShown("no winner box");
    prompts.onShow = [this, &whileWinnerShown](const ScriptedPrompts::Shown& box) {
        if (!box.text.contains(QStringLiteral("Και νικητής"))) return;
        window->renderBeforeModal();
        QFile file(settingsPath());
        whileWinnerShown = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("no file");
    };

    int moves = 0;
    while (t().GameActive && moves < 20000) {
        ++moves;
        if (t().PlayersTurn)
            personMoves();
        else
            window->Timer1Timer();
        const QString wrong = mismatch(*window, t());
        ASSERT_TRUE(wrong.isEmpty()) << "after move " << moves << ": " << wrong.toStdString();
    }
    ASSERT_FALSE(t().GameActive) << "no winner after " << moves << " moves";

    const QString last = prompts.lastText();
    EXPECT_TRUE(last.startsWith(QStringLiteral("Σκορ:\nΝίκος: "))) << last.toStdString();
    const bool personWon = t().PlayerGames == 1;
    EXPECT_EQ(t().PlayerGames + t().ComputerGames, 1);
    EXPECT_TRUE(last.endsWith(personWon
                                  ? QStringLiteral("Και νικητής ανακυρήσεται ο Νίκος !!!")
                                  : QStringLiteral("Και νικητής ανακυρήσεται ο Υπολογιστής !!!")))
        << last.toStdString();
    EXPECT_GT(personWon ? t().ComputerScore : t().PlayerScore, 50);
    EXPECT_EQ(window->Labplg->text(), personWon ? QStringLiteral("1") : QStringLiteral("0"));
    EXPECT_EQ(window->Labcomg->text(), personWon ? QStringLiteral("0") : QStringLiteral("1"));
    EXPECT_EQ(window->Button1->text(), QStringLiteral("Αρχή"));
    EXPECT_FALSE(window->passb->isVisible());
    EXPECT_FALSE(window->Timer1->isActive());
    EXPECT_EQ(window->Label2->text(), QStringLiteral("Κάντε κλικ στο 'Αρχή' να ξεκινήσουμε!"));

    const QByteArray end("\xFF", 1);
    QByteArray expected = "Liorka1.2" + end + "2" + end + "32768" + end;
    expected += windows1253(QStringLiteral("Νίκος")) + end;
    expected += QByteArray(personWon ? "1" : "0") + end + QByteArray(personWon ? "0" : "1") + end;
    expected += windows1253(QStringLiteral("Υπολογιστής")) + end;
    expected += QByteArray(personWon ? "0" : "1") + end + QByteArray(personWon ? "1" : "0") + end;
    const auto saved = [this] {
        QFile file(settingsPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll().toHex(' ') : QByteArray("no file");
    };
    // Saved as the game ended, and the same bytes again at the close.
    EXPECT_EQ(whileWinnerShown.toHex(' '), expected.toHex(' '));
    EXPECT_EQ(saved(), expected.toHex(' '));
    window->close();
    EXPECT_EQ(saved(), expected.toHex(' '));
    EXPECT_EQ(windows1253(QStringLiteral("Νίκος")), QByteArray("\xCD\xDF\xEA\xEF\xF2"));
}

// The colour chosen is kept; the player of a game begun is not.
TEST_F(WholeGameTest, ClosingWithoutAFinishedGameSavesOnlyTheNewColour) {
    QFile old(settingsPath());
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("Liorka1.2\xFF"
              "5\xFF"
              "255\xFF");
    old.close();
    // The window of the fixture read no file; this one reads it.
    window = std::make_unique<TForm1>(library, prompts, random, clock);
    EXPECT_EQ(t().BackStyle, 5);
    EXPECT_EQ(window->palette().color(QPalette::Window), QColor(255, 0, 0));
    showWindow();
    startGame();
    window->chooseColor = [](const QColor&) { return QColor(1, 2, 3); };
    window->colormClick();
    window->close();
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("Liorka1.2\xFF"
                                        "5\xFF"
                                        "197121\xFF"));
}
