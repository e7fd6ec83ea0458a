// Where the switch for movements takes its say: the environment, the
// person's stored choice, and the desktop through gsettings.
#include "MotionSwitch.h"

#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Sets or unsets one variable for the life of the object, then puts back what was there, telling
// unset from empty.
class EnvironmentVariable {
public:
    EnvironmentVariable(const char* name, const QByteArray& value)
        : name_(name), wasSet_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
        // Null and empty differ here: QByteArray() removes the variable, while "" would set it to
        // nothing.
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    ~EnvironmentVariable() {
        if (wasSet_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive the object, as a string literal does.
    const char* name_;
    bool wasSet_;
    QByteArray old_;
};

// The user's settings in a folder of the test's own.
class MotionSettings : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // Both formats are redirected, so that the settings of whoever runs the tests are neither
        // read nor changed.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
    }
    // A gsettings of our own, first on the PATH, that prints answer and
    // exits with status.
    void fakeGsettings(const QByteArray& answer, int status) {
        QFile script(dir.filePath("gsettings"));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // Any other query ends with status 9, so a changed command line cannot pass for the answer
        // "false".
        script.write("#!/bin/sh\n[ \"$*\" = \"get org.gnome.desktop.interface enable-animations\" ]"
                     " || exit 9\necho " +
                     answer + "\nexit " + QByteArray::number(status) + "\n");
        // Closed before it is run, as Linux refuses to execute a file that is still open for
        // writing.
        script.close();
        script.setPermissions(script.permissions() | QFile::ExeOwner);
    }
    QTemporaryDir dir;
};

} // namespace

TEST(MotionSwitchEnvironment, TestsHaveNoMovementsUnlessTheyAsk) {
    struct Case {
        QByteArray value; // null: unset
        bool enabled;
        bool forced;
    };
    const Case cases[] = {
        {"1", true, true},
        {"0", false, true},
        {QByteArray(), false, true}, // offscreen: no one watches
        {"yes", false, true},        // not a value: as if unset
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.isNull() ? "unset" : c.value.constData());
        // Set before the switch is built and put back at the end of each pass, so no case leaks
        // into the next.
        EnvironmentVariable motion("LIORKA_MOTION", c.value);
        MotionSwitch motionSwitch;
        EXPECT_EQ(motionSwitch.enabled(), c.enabled);
        EXPECT_EQ(motionSwitch.forcedByEnvironment(), c.forced);
    }
}

TEST_F(MotionSettings, ThePersonsChoiceIsKeptForTheNextStart) {
    EXPECT_TRUE(MotionSwitch().chosen()) << "on until turned off";
    {
        MotionSwitch motionSwitch;
        motionSwitch.setChosen(false);
    }
    // A new object each time, so the choice has to come from the store and not from memory.
    EXPECT_FALSE(MotionSwitch().chosen());
    EXPECT_EQ(QSettings("liorka", "liorka").value("motion").toBool(), false);
    MotionSwitch().setChosen(true);
    EXPECT_TRUE(MotionSwitch().chosen());
}

TEST_F(MotionSettings, TheDesktopIsAskedInTheBackground) {
    struct Case {
        const char* what;
        QByteArray answer;
        int status;
        bool consents;
    };
    const Case cases[] = {
        {"animations off", "false", 0, false},
        {"animations on", "true", 0, true},
        {"no such schema", "", 1, true},
    };
    // Our folder goes first, to be searched before any real gsettings; the old PATH is read before
    // the constructor replaces it.
    EnvironmentVariable path("PATH", dir.path().toLocal8Bit() + ":" + qgetenv("PATH"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fakeGsettings(c.answer, c.status);
        MotionSwitch motionSwitch;
        // Connected before the question is asked, so that no answer can be missed.
        QSignalSpy answered(&motionSwitch, &MotionSwitch::desktopAnswered);
        motionSwitch.askDesktop();
        EXPECT_TRUE(motionSwitch.desktopConsents()) << "until it answers";
        ASSERT_TRUE(answered.wait(10'000));
        // A failing command counts as consent: only the answer "false" with status 0 turns
        // movements off here.
        EXPECT_EQ(motionSwitch.desktopConsents(), c.consents);
    }
}

TEST_F(MotionSettings, WithoutGsettingsTheDesktopConsents) {
    // The folder is empty in this test and is the whole PATH, so no gsettings can be found.
    EnvironmentVariable path("PATH", dir.path().toLocal8Bit());
    MotionSwitch motionSwitch;
    QSignalSpy answered(&motionSwitch, &MotionSwitch::desktopAnswered);
    motionSwitch.askDesktop();
    // The signal comes from within askDesktop, so it is counted without running the event loop.
    EXPECT_EQ(answered.count(), 1) << "at once: nothing to wait for";
    EXPECT_TRUE(motionSwitch.desktopConsents());
}
