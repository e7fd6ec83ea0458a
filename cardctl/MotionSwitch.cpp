/*
 * Combines an environment override, the stored choice and the desktop's answer into one on/off
 * value. The constructor settles the first two; askDesktop() later runs gsettings, whose result
 * arrives through the event loop. Both setters of state go through change(), so enabledChanged
 * reports only a changed outcome.
 */
#include "MotionSwitch.h"

#include <QGuiApplication>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>

namespace {

constexpr const char* kMotionKey = "motion";

// The temporary writes pending changes out when destroyed, so setChosen() stores within its own
// statement.
QSettings userSettings() {
    return QSettings(QStringLiteral("liorka"), QStringLiteral("liorka"));
}

int motionFromEnvironment() {
    const QByteArray value = qgetenv("LIORKA_MOTION");
    if (value == "0") return 0;
    if (value == "1") return 1;
    // Needs the application object to exist already; before that the platform name is empty and
    // the result is -1.
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) return 0;
    return -1;
}

} // namespace

MotionSwitch::MotionSwitch(QObject* parent)
    : QObject(parent), forced_(motionFromEnvironment()),
      chosen_(userSettings().value(QString::fromUtf8(kMotionKey), true).toBool()) {}

MotionSwitch::~MotionSwitch() {
    // The answer is no longer wanted; do not wait for a slow one.
    if (asking_) {
        asking_->disconnect(this);
        asking_->kill();
        asking_->waitForFinished(1000);
    }
}

bool MotionSwitch::enabled() const {
    if (forced_ >= 0) return forced_ == 1;
    return chosen_ && desktopConsents_;
}

// With forced_ at 0, choosing true leaves enabled() false before and after, so nothing is emitted.
void MotionSwitch::change(const std::function<void()>& what) {
    const bool before = enabled();
    what();
    if (enabled() != before) emit enabledChanged(enabled());
}

void MotionSwitch::setChosen(bool chosen) {
    userSettings().setValue(QString::fromUtf8(kMotionKey), chosen);
    change([&] { chosen_ = chosen; });
}

// A process rather than a library: linking GIO would load it, and its
// settings backend, at every start; gsettings costs a few milliseconds of
// another process once the window is there.
void MotionSwitch::askDesktop() {
    if (asking_) return;
    const QString gsettings = QStandardPaths::findExecutable(QStringLiteral("gsettings"));
    if (gsettings.isEmpty()) {
        // Emitted before askDesktop() returns, so listeners must be connected beforehand.
        emit desktopAnswered();
        return;
    }
    asking_ = new QProcess(this);
    asking_->setStandardErrorFile(QProcess::nullDevice());
    connect(asking_, &QProcess::finished, this, [this](int code, QProcess::ExitStatus status) {
        const QByteArray answer = asking_->readAllStandardOutput().trimmed();
        asking_->deleteLater();
        // A failed read leaves desktopConsents_ as it was.
        if (status == QProcess::NormalExit && code == 0)
            change([&] { desktopConsents_ = answer != "false"; });
        emit desktopAnswered();
    });
    connect(asking_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        // A process that never started emits no finished(); after a crash finished() follows and
        // does the cleanup.
        if (error != QProcess::FailedToStart) return;
        asking_->deleteLater();
        emit desktopAnswered();
    });
    asking_->start(gsettings, {QStringLiteral("get"), QStringLiteral("org.gnome.desktop.interface"),
                               QStringLiteral("enable-animations")});
}
