#pragma once
// A main window on scripted prompts, in a temporary current directory so
// that no pl.dat of the machine is read or written.
#include "MainWindow.h"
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
#include <memory>

// A new time of day at every shuffle, so that rounds differ but a run
// replays exactly.
struct SteppingClock : Clock {
    std::uint32_t now = 1000;
    std::uint32_t millisecondsOfDay() override { return now += 7919; }
};

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        previousDir = QDir::currentPath();
        QDir::setCurrent(dir.path());
        // The user's settings (the opponent chosen) go to the temporary
        // directory too, never to the machine's configuration.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
        prepare();
        window = std::make_unique<TForm1>(library, prompts, random, clock);
    }
    void TearDown() override {
        window.reset();
        QDir::setCurrent(previousDir);
    }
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

    QString settingsPath() const { return dir.filePath(QStringLiteral("pl.dat")); }

    Table& t() { return window->table(); }

    QTemporaryDir dir;
    QString previousDir;
    ScriptedPrompts prompts;
    CardLibrary library;
    MersenneSource random;
    SteppingClock clock;
    std::unique_ptr<TForm1> window;
};
