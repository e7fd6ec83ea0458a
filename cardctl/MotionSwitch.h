#pragma once
// Whether cards travel. The first of these that has a say decides:
//  - LIORKA_MOTION=0 or 1 in the environment, for tests; without it a program
//    on the offscreen platform, which no one watches, has no movements;
//  - otherwise movements need both the person's choice (a menu item, kept in
//    the user's settings beside the opponent, never in pl.dat; on unless
//    turned off) and the desktop's consent (GNOME's enable-animations).
#include <QObject>
#include <QPointer>
#include <functional>

class QProcess;

class MotionSwitch : public QObject {
    Q_OBJECT
public:
    // Reads the environment and the person's choice; asks the desktop nothing
    // yet, so that it costs the start nothing.
    explicit MotionSwitch(QObject* parent = nullptr);
    ~MotionSwitch() override;

    bool enabled() const;
    // The environment decides alone: a menu item would change nothing.
    bool forcedByEnvironment() const { return forced_ >= 0; }

    // The person's choice, stored at once.
    bool chosen() const { return chosen_; }
    void setChosen(bool chosen);

    // Until the desktop has answered, it is taken to consent.
    bool desktopConsents() const { return desktopConsents_; }
    // Reads GNOME's setting in the background with gsettings, when the
    // program is there: for after the window is up. A desktop without it,
    // or a failed read, consents.
    void askDesktop();

signals:
    void enabledChanged(bool enabled);
    // The desktop has been asked and has answered, or could not be asked.
    void desktopAnswered();

private:
    void change(const std::function<void()>& what);

    int forced_ = -1; // 0 off, 1 on, -1 not forced
    bool chosen_ = true;
    bool desktopConsents_ = true;
    QPointer<QProcess> asking_;
};
