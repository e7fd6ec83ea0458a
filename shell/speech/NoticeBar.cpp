/*
 * Makes a screen reader speak by showing tiny child widgets whose accessible names are the words.
 * noticeInterface() gives the bar and its lines their roles by class name, and tell() uses the
 * lines in rotation.
 */
#include "speech/NoticeBar.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

// A class of its own, with Q_OBJECT, so that its class name reaches noticeInterface().
class Notice : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
};

QAccessibleInterface* noticeInterface(const QString& className, QObject* object) {
    // Qt's accessibility cache takes ownership of what a factory returns.
    if (!object || !object->isWidgetType()) return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (className == QLatin1String("NoticeBar"))
        return new QAccessibleWidget(widget, QAccessible::StatusBar);
    if (className == QLatin1String("Notice"))
        return new QAccessibleWidget(widget, QAccessible::Notification);
    return nullptr;
}

} // namespace

NoticeBar::NoticeBar(QWidget& window, int lines, const QString& name) : QWidget(&window) {
    QAccessible::installFactory(&noticeInterface); // once: Qt ignores a second time
    setGeometry(0, 0, 0, 0);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    if (!name.isEmpty()) setAccessibleName(name);
    for (int i = 0; i < lines; ++i) {
        auto* line = new Notice(this);
        line->setGeometry(0, 0, 0, 0);
        // Hidden explicitly, or showing the bar would show every line with it.
        line->hide();
        lines_.push_back(line);
    }
    show();
}

// The order matters: hiding first makes show() a real appearance even for a line still visible,
// and the name must be set by then. With 3 lines the turns go 0, 1, 2, 0; at least one line is
// required.
void NoticeBar::tell(const QString& words) {
    QWidget* line = lines_[next_];
    next_ = (next_ + 1) % lines_.size();
    line->hide();
    line->setAccessibleName(words);
    line->show();
}

void NoticeBar::clear() {
    for (QWidget* line : lines_)
        line->hide();
}

#include "NoticeBar.moc"
