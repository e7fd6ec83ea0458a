#pragma once
// Soft shadows of the cards on the table they lie on, as light from above
// and a little to the left casts them: a blurred dark shape a little below
// and to the right of each card shown, painted on the table itself after
// its colour and before any control on it, so that no widget is added to
// the table (nothing new for a screen reader or for the mouse). A shadow
// goes with its card wherever the card is moved, in the air too.
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <vector>

class QWidget;

class CardShadows : public QObject {
    Q_OBJECT
public:
    // Paints on table, the parent of the cards watched.
    explicit CardShadows(QWidget& table);

    // The card's shadow is painted while the card is shown.
    void watch(QWidget* card);

    // Where the shadow of a card standing at `card` falls, blur included.
    QRect shadowArea(const QRect& card) const;
    // The shadow's picture for a card of this size (made once per size).
    const QPixmap& shadowOf(QSize card);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void paintShadows(const QRect& exposed);

    QWidget& table_;
    std::vector<QPointer<QWidget>> cards_;
    QPixmap shadow_;
    QSize shadowSize_;
};
