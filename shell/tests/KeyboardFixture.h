#pragma once
// A main window played with key events only. The keys go where a keyboard
// sends them: to the focused widget of the active window. The suit chooser
// is the real dialog, so that an Ace is played through it by keys too.
#include "MainWindowFixture.h"
#include "cardctl/TCards.h"
#include "dialogs/SuitChooser.h"
#include "keys/KeyboardPlay.h"
#include "table/Random.h"
#include "testsupport/ScriptedPrompts.h"
#include "window/MainWindow.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

// Scripted boxes, but the suit choice is the window's own dialog.
struct ChooserPrompts : ScriptedPrompts {
    TForm1* window = nullptr;
    std::optional<TCardSuit> chooseSuit() override {
        ++suitChoices;
        return window->Form2().choose(window->keyboardPlay().inUse(), window->lastSuit());
    }
};

class KeyboardTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        window = std::make_unique<TForm1>(library, prompts, random, clock);
        prompts.window = window.get();
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    void TearDown() override { window.reset(); }

    Table& t() { return window->table(); }
    KeyboardPlay& play() { return window->keyboardPlay(); }

    // One key, as the keyboard sends it: to the focused widget of the
    // modal dialog if one is open, else of the active window.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* target = QApplication::focusWidget();
        if (QWidget* modal = QApplication::activeModalWidget())
            target = modal->focusWidget() ? modal->focusWidget() : modal;
        if (!target) target = QApplication::activeWindow();
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, key, modifiers);
    }

    // Runs `keys` once a modal dialog has opened, from inside its loop.
    void whenModal(std::function<void(QWidget*)> keys) {
        auto* poll = new QTimer(window.get());
        poll->setInterval(0);
        QObject::connect(poll, &QTimer::timeout, poll, [poll, keys] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible()) return;
            poll->deleteLater();
            poll->stop();
            // Keys reach a dialog once it is the active window.
            if (!QTest::qWaitForWindowActive(modal)) return;
            keys(modal);
        });
        poll->start();
    }

    // Starts a game from the keyboard: Enter on the focused "Αρχή".
    void startGameByKeys() {
        prompts.nameAnswers.push_back(QStringLiteral("Νίκος"));
        window->Button1->setFocus();
        press(Qt::Key_Return);
        ASSERT_TRUE(t().GameActive);
    }

    // The person's row, left to right, as the mark walks it.
    std::vector<int> row() {
        std::vector<int> ids(t().PlayerHand.begin() + 1,
                             t().PlayerHand.begin() + t().PlayerCount + 1);
        std::stable_sort(ids.begin(), ids.end(),
                         [this](int a, int b) { return t().Cards[a].Left < t().Cards[b].Left; });
        return ids;
    }

    // Walks the mark to a card of the row with the arrows.
    void markRowCard(int id) {
        if (!play().inUse()) press(Qt::Key_Right); // shows the mark
        if (play().place() == KeyboardPlay::Place::Deck) press(Qt::Key_Down);
        if (play().place() == KeyboardPlay::Place::Pass) press(Qt::Key_Up);
        press(Qt::Key_Home);
        const std::vector<int> ids = row();
        const auto at = std::find(ids.begin(), ids.end(), id) - ids.begin();
        for (auto i = 0; i < at; ++i)
            press(Qt::Key_Right);
        ASSERT_EQ(play().markedCard(), id);
    }

    void markDeck() {
        if (!play().inUse()) press(Qt::Key_Right);
        if (play().place() == KeyboardPlay::Place::Pass) press(Qt::Key_Up);
        if (play().place() == KeyboardPlay::Place::Row) press(Qt::Key_Up);
        ASSERT_EQ(play().place(), KeyboardPlay::Place::Deck);
        ASSERT_EQ(play().markedCard(), t().NextDraw);
    }

    void markPass() {
        if (!play().inUse()) press(Qt::Key_Right);
        if (play().place() == KeyboardPlay::Place::Deck) press(Qt::Key_Down);
        if (play().place() == KeyboardPlay::Place::Row) press(Qt::Key_Down);
        ASSERT_EQ(play().place(), KeyboardPlay::Place::Pass);
        ASSERT_TRUE(window->passb->hasFocus());
    }

    TemporaryHome dir;
    ChooserPrompts prompts;
    CardLibrary library;
    MersenneSource random;
    SteppingClock clock{5000};
    std::unique_ptr<TForm1> window;
};

// A game started by keys, the person to lead its first round.
class TableKeysTest : public KeyboardTest {
protected:
    void SetUp() override {
        KeyboardTest::SetUp();
        if (HasFatalFailure()) return;
        startGameByKeys();
        ASSERT_TRUE(t().PlayersTurn) << "the person leads the first round";
    }
    // Faces for the start of the row, in hand order, on a 3 of hearts.
    void faces(std::initializer_list<std::pair<TCardSuit, int>> list) { putFaces(*window, list); }
};
