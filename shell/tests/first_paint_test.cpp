// What waits for a window's first picture runs after it, in the order given,
// and what comes later runs soon.
#include "view/FirstPaint.h"

#include <QCoreApplication>
#include <QPaintEvent>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <string>

namespace {

// Notes its paints among the work done.
class Window : public QWidget {
public:
    explicit Window(std::string& log) : log_(log) { resize(200, 100); }

protected:
    void paintEvent(QPaintEvent*) override { log_ += "paint "; }

private:
    std::string& log_;
};

} // namespace

TEST(FirstPaint, WorkWaitsForTheFirstPictureAndRunsInTheOrderGiven) {
    std::string log;
    Window window(log);
    FirstPaint& first = *new FirstPaint(window);
    first.then([&] { log += "icon "; });
    first.then([&] {
        log += "decks ";
        first.then([&] { log += "more "; }); // work that adds work
    });
    QCoreApplication::processEvents();
    EXPECT_EQ(log, "") << "nothing before the window is shown";
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(first.painted());
    QTRY_COMPARE(log.substr(0, 6), std::string("paint "));
    QTRY_VERIFY(log.find("more ") != std::string::npos);
    EXPECT_EQ(log.substr(log.find("icon ")), "icon decks more ");
    EXPECT_EQ(log.find("paint "), 0u) << log;

    // Once painted, work given runs on the event loop, not inside the call.
    bool late = false;
    first.then([&] { late = true; });
    EXPECT_FALSE(late);
    QTRY_VERIFY(late);
}
