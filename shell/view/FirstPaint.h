#pragma once
// Work that nothing on the table's first picture needs waits until that
// picture has been painted: a window shows sooner when its start does
// nothing else before it (the icon's look into the desktop's theme, the
// desktop's wish for movements, the sounds).
#include <QObject>
#include <functional>
#include <vector>

class QWidget;

class FirstPaint : public QObject {
    Q_OBJECT
public:
    explicit FirstPaint(QWidget& window); // a child of window

    // Runs work on the event loop once the window has painted for the first
    // time, in the order given; soon, if it has already.
    void then(std::function<void()> work);
    bool painted() const { return painted_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void runWaiting();

    QWidget& window_;
    bool painted_ = false;
    std::vector<std::function<void()>> waiting_;
};
