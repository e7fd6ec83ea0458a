#pragma once
// A main window on scripted prompts, in a temporary current directory so
// that no pl.dat of the machine is read or written.
#include "window/MainWindow.h"
#include "cardctl/TCards.h"
#include "table/Random.h"
#include "testsupport/ScriptedPrompts.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <utility>

// A new time of day at every shuffle, so that rounds differ but a run
// replays exactly.
struct SteppingClock : Clock {
    explicit SteppingClock(std::uint32_t start = 1000) : now(start) {}
    std::uint32_t now;
    std::uint32_t millisecondsOfDay() override { return now += 7919; }
};

// A temporary current directory, which the user's settings (the opponent
// chosen) go to as well: no pl.dat or configuration of the machine is read
// or written. The directory before it is restored when it goes.
class TemporaryHome {
public:
    TemporaryHome() : previous_(QDir::currentPath()) {
        if (!dir_.isValid()) return;
        QDir::setCurrent(dir_.path());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir_.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir_.path());
    }
    ~TemporaryHome() { QDir::setCurrent(previous_); }
    TemporaryHome(const TemporaryHome&) = delete;
    TemporaryHome& operator=(const TemporaryHome&) = delete;

    bool isValid() const { return dir_.isValid(); }
    QString path() const { return dir_.path(); }
    QString filePath(const QString& name) const { return dir_.filePath(name); }

private:
    QString previous_;
    QTemporaryDir dir_;
};

// Puts the given faces at the start of the person's row (in hand order),
// on a 3 of hearts.
inline void putFaces(TForm1& window, std::initializer_list<std::pair<TCardSuit, int>> faces) {
    Table& t = window.table();
    t.Cards[t.TopCard].Suit = csHearts;
    t.Cards[t.TopCard].Value = 3;
    int i = 1;
    for (auto [suit, value] : faces) {
        t.Cards[t.PlayerHand[i]].Suit = suit;
        t.Cards[t.PlayerHand[i]].Value = value;
        ++i;
    }
    window.render();
}

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        prepare();
        window = std::make_unique<TForm1>(library, prompts, random, clock);
    }
    void TearDown() override { window.reset(); }
    // Runs in the temporary directory before the window is created.
    virtual void prepare() {}

    void showWindow() {
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    // Starts a game through the button, answering the name dialog.
    void startGame(const QString& name = QStringLiteral("Νίκος")) {
        if (window->table().PlayerGames == 0 && window->table().ComputerGames == 0)
            prompts.nameAnswers.push_back(name);
        QTest::mouseClick(window->Button1, Qt::LeftButton);
        ASSERT_TRUE(t().GameActive);
    }

    // Types text as the keyboard would, one key event per character.
    static void type(QWidget* target, const QString& text) {
        for (QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(target, &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(target, &release);
        }
    }

    // One move of whoever is to move: the person lays the newest card that
    // goes, else draws, else passes; the computer's tick otherwise.
    void playOneMove() {
        Table& t = window->table();
        if (!t.PlayersTurn) {
            window->Timer1Timer();
            return;
        }
        for (int i = t.PlayerCount; i >= 1; --i) {
            const int count = t.PlayerCount;
            window->FormClick(t.PlayerHand[i]);
            if (t.PlayerCount != count || !t.GameActive) return;
        }
        if (!t.HasDrawn && t.NextDraw != 0)
            window->FormClick(t.NextDraw);
        else
            window->passbClick();
    }

    QString settingsPath() const { return dir.filePath(QStringLiteral("pl.dat")); }

    Table& t() { return window->table(); }

    TemporaryHome dir;
    ScriptedPrompts prompts;
    CardLibrary library;
    MersenneSource random;
    SteppingClock clock;
    std::unique_ptr<TForm1> window;
};
