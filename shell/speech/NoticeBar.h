#pragma once
// Words a screen reader says whatever has the focus. A reader presents a
// notification that appears (Orca does so from version 3 on, through every
// Qt): so the words are the name of a small notification shown with them,
// inside a status bar so that Orca does not say "notification" first. The
// notifications take turns, so that words told in quick succession each keep
// their own object until the reader has read them. The bar takes no room and
// paints nothing.
#include <QString>
#include <QWidget>
#include <cstddef>
#include <vector>

class NoticeBar : public QWidget {
    Q_OBJECT
public:
    // lines: how many notifications take turns; name: the bar's own name.
    NoticeBar(QWidget& window, int lines, const QString& name = {});
    // Said now, also the same words again.
    void tell(const QString& words);
    // Takes back what was said, so that nothing is found there later.
    void clear();

private:
    std::vector<QWidget*> lines_;
    std::size_t next_ = 0;
};
