/*
 * Compares what the window's labels say now with what they said at the last render, and speaks the
 * parts that differ. now() takes the snapshot, and afterRender() joins the changed parts into one
 * text for announce(). That text stays on one widget until the next announcement replaces it or a
 * focus change clears it.
 */
#include "Announcer.h"

#include "MainWindow.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>

// The first snapshot reads the labels, so they must exist by now; what they already say is not
// announced.
Announcer::Announcer(TForm1& window) : QObject(&window), window_(window), seen_(now()) {
    connect(qApp, &QApplication::focusChanged, this, [this] { forget(); });
}

Announcer::Seen Announcer::now() const {
    Seen s;
    s.message = window_.Label2->text();
    // A hidden notice counts as empty, so the same words shown again later are a change.
    if (window_.Label3->isVisibleTo(&window_)) s.notice = window_.Label3->text();
    s.status = window_.Labelst->text();
    if (!window_.sc1lab->text().isEmpty() && !window_.sc2lab->text().isEmpty())
        s.score = QStringLiteral("Σκορ: %1 %2, Υπολογιστής %3.")
                      .arg(window_.namlab->text(), window_.sc1lab->text(), window_.sc2lab->text());
    return s;
}

void Announcer::afterRender() {
    const Seen s = now();
    QStringList parts;
    if (s.message != seen_.message && !s.message.isEmpty()) parts << s.message;
    if (s.notice != seen_.notice && !s.notice.isEmpty()) parts << s.notice;
    if (s.status != seen_.status && !s.status.isEmpty()) parts << s.status;
    if (s.score != seen_.score && !s.score.isEmpty()) parts << s.score;
    seen_ = s;
    if (!parts.isEmpty()) announce(parts.join(QLatin1Char(' ')));
}

void Announcer::announce(const QString& text) {
    last_ = text;
    if (!QAccessible::isActive()) return;
    QWidget* focus = QApplication::focusWidget();
    QWidget* target = focus ? focus : &window_;
    if (holder_ && holder_ != target) holder_->setAccessibleDescription(QString());
    // The same words twice in a row must be spoken twice: only a change is
    // presented.
    if (target->accessibleDescription() == text) target->setAccessibleDescription(QString());
    target->setAccessibleDescription(text);
    holder_ = target;
}

void Announcer::forget() {
    if (holder_) holder_->setAccessibleDescription(QString());
    holder_ = nullptr;
}
