#pragma once
// Speaks what changes on the table without moving the focus: the
// computer's moves and the other messages, the red notice ("Κάρτα μία!",
// "Πάσο"), the status line and the score. Debian's Qt 6.4 has no
// announcement event, and Orca presents a name or text change only for the
// object that has the focus, by design; what it does present is a change of
// the accessible description of the focused object. So each announcement
// becomes the description of the focused widget, and leaves it again when
// the focus moves on, so that it is not read with that widget later.
#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;
class TForm1;

class Announcer : public QObject {
    Q_OBJECT
public:
    explicit Announcer(TForm1& window);

    // After render(): announces what changed since the last call.
    void afterRender();
    // The text of the last announcement, for tests and the log of a session.
    QString last() const { return last_; }

private:
    struct Seen {
        QString message, notice, status, score;
    };
    Seen now() const;
    void announce(const QString& text);
    void forget();

    TForm1& window_;
    Seen seen_;
    QString last_;
    QPointer<QWidget> holder_; // the widget whose description carries last_
};
