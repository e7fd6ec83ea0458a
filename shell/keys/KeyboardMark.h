#pragma once
// The frame that shows which card or button the keyboard points at: a
// yellow band inside a black one, so that one of the two stands out on any
// table colour and around any back design. It lies over its siblings and
// lets the mouse through.
#include <QPointer>
#include <QWidget>

class KeyboardMark : public QWidget {
    Q_OBJECT
public:
    explicit KeyboardMark(QWidget* parent);
    // Frames the target (a sibling of the mark) and shows the mark; its
    // bands grow and shrink with a table of the given scale. The mark goes
    // with the target wherever it moves, and follows a change of its size.
    void frame(QWidget* target, qreal scale = 1.0);

    static constexpr int kBand = 3; // width of each colour band at the table's own size
    int band() const { return band_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void surround();

    int band_ = kBand;
    QPointer<QWidget> target_;
};
