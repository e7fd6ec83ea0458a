// A card taken with the mouse: dropped on the pile it is laid as a click
// lays it, refused or dropped elsewhere it glides back to exactly its place,
// and a press that hardly moves is the click itself. Driven by the mouse
// events the window system hands the window (press, moves, release), and
// checked against a twin window that clicks instead: the same words, the
// same kept game, the same pl.dat.
#include "MainWindowFixture.h"
#include "cardctl/CardMotion.h"
#include "storage/KeptGame.h"
#include "window/CardDrag.h"

#include <QFile>
#include <QLabel>
#include <QPointingDevice>
#include <QTimer>
#include <QWindow>

namespace {

QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A second window in a folder of its own, on the same seeds, so that it
// deals the same cards.
struct Twin {
    explicit Twin(CardLibrary& library)
        : window(std::make_unique<TForm1>(library, prompts, random, clock,
                                          dir.filePath(QStringLiteral("pl.dat")))) {
        window->motion().setEnabled(false);
    }
    QTemporaryDir dir;
    ScriptedPrompts prompts;
    MersenneSource random;
    SteppingClock clock;
    std::unique_ptr<TForm1> window;
};

enum class Gesture { OnPile, Elsewhere, ShortPress, DeckOnRow, DeckElsewhere };

struct DragCase {
    const char* name;
    std::pair<TCardSuit, int> face; // the first card of the row, on a 3 of hearts
    Gesture gesture;
    bool chainToPay;  // a 7 on the pile: 2 cards to draw, a refusal in a box
    bool twinClicks;  // the twin clicks the same card; else it does nothing
    bool backToPlace; // the card ends where it stood
};

void PrintTo(const DragCase& c, std::ostream* out) {
    *out << c.name;
}

const DragCase kDrags[] = {
    {"FitsAndIsLaid", {csClubs, 3}, Gesture::OnPile, false, true, false},
    {"RefusedGlidesBack", {csClubs, 5}, Gesture::OnPile, false, true, true},
    {"RefusedInABoxGlidesBack", {csHearts, 5}, Gesture::OnPile, true, true, true},
    {"ElsewhereGlidesBack", {csClubs, 3}, Gesture::Elsewhere, false, false, true},
    {"ShortPressIsAClick", {csClubs, 3}, Gesture::ShortPress, false, true, false},
    {"DeckCardOnTheRowDraws", {csClubs, 5}, Gesture::DeckOnRow, false, true, false},
    {"DeckCardElsewhereGoesBack", {csClubs, 5}, Gesture::DeckElsewhere, false, false, true},
};

// The person to play, with the face given first in the row (and a chain
// of sevens to pay).
void deal(TForm1& w, ScriptedPrompts& prompts, std::pair<TCardSuit, int> face,
          bool chainToPay = false) {
    prompts.nameAnswers.push_back(QStringLiteral("Νίκος"));
    QTest::mouseClick(w.Button1, Qt::LeftButton);
    w.table().PlayersTurn = true;
    w.table().HasDrawn = false;
    // A game won before, so that pl.dat is written at the close.
    w.table().PlayerGames = 1;
    putFaces(w, {face});
    if (chainToPay) {
        Table& t = w.table();
        w.FormClick(t.NextDraw); // a move first: faces changed on a fresh deal are dealt again
        t.PlayersTurn = true;
        t.HasDrawn = false;
        t.Cards[t.TopCard].Value = 7;
        t.SevenCount = 1;
        t.SevenDraw = 2;
        w.render();
        w.motion().finishAll();
    }
    // Only the person moves in these tests.
    w.Timer1->stop();
    w.motion().finishAll();
}

} // namespace

class CardDragTest : public MainWindowTest {
protected:
    QWindow* handle() { return window->windowHandle(); }
    void press(QPoint at) { QTest::mousePress(handle(), Qt::LeftButton, {}, at); }
    void release(QPoint at) { QTest::mouseRelease(handle(), Qt::LeftButton, {}, at); }
    // The pointer goes there in small steps, as a hand moves it.
    void moveTo(QPoint from, QPoint to, int steps = 12) {
        for (int i = 1; i <= steps; ++i)
            QTest::mouseMove(handle(), from + (to - from) * i / steps);
    }
    // A point where the card is seen, not a neighbour lying over it.
    QPoint seenPoint(TCards* card) {
        const QRect r = card->geometry();
        for (int y = r.center().y(); y < r.bottom(); y += 4)
            for (int x = r.center().x(); x > r.left(); x -= 4)
                if (window->childAt(QPoint(x, y)) == card) return QPoint(x, y);
        ADD_FAILURE() << "the card is nowhere seen";
        return r.center();
    }
    QPoint pileTopCentre() { return window->PileCards[t().PileShown]->geometry().center(); }
    QPoint placeOf(int id) { return window->toWindow(t().Cards[id]); }
    // Away from the pile and the rows: the table's bottom left.
    QPoint elsewhere() { return window->toWindow(QPoint(60, 500)); }
    QPoint rowSpot() { return window->toWindow(QPoint(560, kPlayerRowTop + kCardHeight / 2)); }
};

class CardDragCaseTest : public CardDragTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(CardDragCaseTest, ActsAsTheClickOrPutsTheCardBack) {
    const DragCase& c = GetParam();
    showWindow();
    window->motion().setEnabled(true);
    deal(*window, prompts, c.face, c.chainToPay);
    Twin twin(library);
    deal(*twin.window, twin.prompts, c.face, c.chainToPay);
    ASSERT_EQ(bytesOf(dir.filePath(QString::fromLatin1(kKeptGameFileName))),
              bytesOf(twin.dir.filePath(QString::fromLatin1(kKeptGameFileName))))
        << "the twins deal alike";

    const bool deck = c.gesture == Gesture::DeckOnRow || c.gesture == Gesture::DeckElsewhere;
    const int id = deck ? t().NextDraw : t().PlayerHand[1];
    TCards* card = window->Cards[id];
    const QPoint home = card->pos();
    const QPoint grab = seenPoint(card);
    QPoint to = grab + QPoint(2, 1);
    switch (c.gesture) {
    case Gesture::OnPile:
        to = pileTopCentre();
        break;
    case Gesture::Elsewhere:
    case Gesture::DeckElsewhere:
        to = elsewhere();
        break;
    case Gesture::DeckOnRow:
        to = rowSpot();
        break;
    case Gesture::ShortPress:
        break;
    }

    press(grab);
    moveTo(grab, to, c.gesture == Gesture::ShortPress ? 1 : 12);
    if (c.gesture != Gesture::ShortPress) {
        EXPECT_NE(card->pos(), home) << "the card follows the pointer";
        EXPECT_EQ(window->childAt(to), card) << "above every other card";
        window->render(); // a render meanwhile leaves it in the hand
        twin.window->render();
        EXPECT_EQ(card->pos() + grab - home, to);
        if (c.gesture == Gesture::OnPile) {
            EXPECT_TRUE(window->PileCards[t().PileShown]->dropTarget()) << "the pile shows it";
        }
    }
    release(to);
    for (int i = 1; i <= 3; ++i)
        EXPECT_FALSE(window->PileCards[i]->dropTarget());
    if (c.backToPlace && c.gesture != Gesture::ShortPress) {
        EXPECT_TRUE(window->motion().isMoving(card)) << "it glides back, not jumps";
        EXPECT_NE(card->pos(), home);
    }

    if (c.twinClicks) QTest::mouseClick(twin.window->Cards[id], Qt::LeftButton);
    EXPECT_EQ(t().PlayerCount, twin.window->table().PlayerCount);
    EXPECT_EQ(t().TopCard, twin.window->table().TopCard);
    EXPECT_EQ(window->Label2->text(), twin.window->Label2->text()) << "the same words";
    EXPECT_EQ(prompts.lastText(), twin.prompts.lastText()) << "the same box";
    EXPECT_EQ(bytesOf(dir.filePath(QString::fromLatin1(kKeptGameFileName))),
              bytesOf(twin.dir.filePath(QString::fromLatin1(kKeptGameFileName))));

    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->motion().anyMoving(); }, 10'000));
    if (c.backToPlace) {
        EXPECT_EQ(card->pos(), home) << "exactly where it was";
        EXPECT_TRUE(card->isVisible());
    }
    EXPECT_EQ(card->pos(), placeOf(id)) << "where the table says";

    window->close();
    twin.window->close();
    const QByteArray settings = bytesOf(settingsPath());
    EXPECT_FALSE(settings.isEmpty());
    EXPECT_EQ(settings, bytesOf(twin.dir.filePath(QStringLiteral("pl.dat"))));
}

INSTANTIATE_TEST_SUITE_P(Drags, CardDragCaseTest, ::testing::ValuesIn(kDrags),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CardDragTest, TheComputersCardsAndThePileAreNotTaken) {
    showWindow();
    deal(*window, prompts, {csClubs, 3});
    for (TCards* card : {window->Cards[t().ComputerHand[1]], window->PileCards[t().PileShown]}) {
        const QPoint home = card->pos();
        const QPoint grab = seenPoint(card);
        press(grab);
        moveTo(grab, grab + QPoint(0, 80));
        EXPECT_EQ(card->pos(), home);
        release(grab + QPoint(0, 80));
    }
}

TEST_F(CardDragTest, ALaidCardFliesOnFromWhereItWasLetGo) {
    showWindow();
    window->motion().setEnabled(true);
    deal(*window, prompts, {csClubs, 3});
    const int id = t().PlayerHand[1];
    TCards* card = window->Cards[id];
    const QPoint grab = seenPoint(card);
    // Let go at the pile's edge, a quarter of the card over it.
    const QRect pile = window->PileCards[t().PileShown]->geometry();
    const QPoint to = QPoint(pile.left() - card->width() / 4, pile.center().y());
    press(grab);
    moveTo(grab, to);
    const QPoint letGo = card->pos();
    release(to);
    ASSERT_EQ(t().TopCard, id);
    TCards* laid = window->PileCards[t().PileShown];
    EXPECT_TRUE(window->motion().isMoving(laid));
    EXPECT_EQ(laid->pos(), letGo) << "it sets off where it was let go";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->motion().anyMoving(); }, 10'000));
    EXPECT_EQ(laid->pos(), window->toWindow(t().PileCards[t().PileShown]));
}

// A finger on a touch screen drags as the mouse does: Qt hands the card the
// touch as the mouse's press, moves and release.
TEST_F(CardDragTest, AFingerDragsACardToThePile) {
    showWindow();
    deal(*window, prompts, {csClubs, 3});
    const int id = t().PlayerHand[1];
    const QPoint grab = seenPoint(window->Cards[id]);
    const QPoint to = pileTopCentre();
    static QPointingDevice* finger = QTest::createTouchDevice();
    QTest::touchEvent(handle(), finger).press(0, grab);
    for (int i = 1; i <= 12; ++i)
        QTest::touchEvent(handle(), finger).move(0, grab + (to - grab) * i / 12);
    QTest::touchEvent(handle(), finger).release(0, to);
    QCoreApplication::processEvents();
    EXPECT_EQ(t().TopCard, id) << "laid";
}

// A box that opens over the table in mid-drag takes the release away: the
// card goes back to its place and is free again.
TEST_F(CardDragTest, ABoxOpeningInMidDragPutsTheCardBack) {
    showWindow();
    window->motion().setEnabled(false);
    deal(*window, prompts, {csClubs, 3});
    TCards* card = window->Cards[t().PlayerHand[1]];
    const QPoint home = card->pos();
    const QPoint grab = seenPoint(card);
    press(grab);
    moveTo(grab, elsewhere());
    ASSERT_TRUE(window->motion().isHeld(card));
    QEvent blocked(QEvent::WindowBlocked);
    QApplication::sendEvent(window.get(), &blocked);
    EXPECT_FALSE(window->motion().isHeld(card));
    EXPECT_EQ(card->pos(), home);
    window->render();
    EXPECT_EQ(card->pos(), home) << "the table places it again";
    release(elsewhere());
}
