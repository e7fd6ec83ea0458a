#include "window/CardDrag.h"

#include "cardctl/CardMotion.h"
#include "cardctl/TCards.h"
#include "common/TableControls.h"
#include "table/Table.h"

#include <QApplication>
#include <QMouseEvent>

namespace {

// A quarter of the card over a place is enough to mean it, as in KPatience,
// where the pile the card covers most takes it.
bool coversEnough(const QRect& card, const QRect& place) {
    const QRect over = card.intersected(place);
    return !over.isEmpty() && 4 * over.width() * over.height() >= card.width() * card.height();
}

} // namespace

CardDrag::CardDrag(const TablePlaces& places, const TableCards& cards, CardMotion& motion,
                   const Table& t, Drop drop, QObject* parent)
    : QObject(parent), places_(places), cards_(cards), motion_(motion), t_(t),
      drop_(std::move(drop)) {
    for (int id = 1; id <= kCardCount; ++id)
        cards_.Cards[std::size_t(id)]->installEventFilter(this);
    if (QWidget* table = cards_.Cards[1]->parentWidget()) table->installEventFilter(this);
}

bool CardDrag::isDeckCard(const TCards& card) const {
    return t_.NextDraw != 0 && card.Tag == t_.NextDraw;
}

TCards* CardDrag::pileTop() const {
    if (t_.PileShown < 1 || t_.PileShown > 3) return nullptr;
    TCards* top = cards_.PileCards[std::size_t(t_.PileShown)];
    return top->isVisible() ? top : nullptr;
}

QRect CardDrag::pileArea() const {
    QRect area;
    for (int i = 1; i <= 3; ++i)
        if (const TCards* card = cards_.PileCards[std::size_t(i)]; card->isVisible())
            area |= QRect(motion_.target(card), card->size());
    return area;
}

QRect CardDrag::rowArea() const {
    return places_.toWindow(QRect(0, kPlayerRowTop, kStartWidth, kCardHeight));
}

DropTarget CardDrag::targetOf(const TCards& card) const {
    const QRect at = card.geometry();
    if (isDeckCard(card)) return coversEnough(at, rowArea()) ? DropTarget::Row : DropTarget::None;
    return coversEnough(at, pileArea()) ? DropTarget::Pile : DropTarget::None;
}

bool CardDrag::eventFilter(QObject* watched, QEvent* event) {
    if (!qobject_cast<TCards*>(watched)) {
        // A box opened over the table, or the window left, in mid-drag: the
        // release will not come; the card goes back to its place.
        const QEvent::Type type = event->type();
        if ((type == QEvent::WindowBlocked || type == QEvent::WindowDeactivate) && card_) {
            QPointer<TCards> card = card_;
            forget();
            if (card) card->forgetPress();
            if (card && motion_.isHeld(card)) motion_.letGo(card);
        }
        return false;
    }
    auto* card = static_cast<TCards*>(watched);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        // The second press of a double-click may begin a drag too; it is
        // no click of its own either way.
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && !dragging_)
            press(card, mouse->globalPosition().toPoint());
        return false;
    }
    case QEvent::MouseMove: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (card != card_) return false;
        if (!(mouse->buttons() & Qt::LeftButton)) {
            // The button came up where no release reached the card.
            if (dragging_) release();
            forget();
            return false;
        }
        follow(mouse->globalPosition().toPoint());
        return dragging_;
    }
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (card != card_ || mouse->button() != Qt::LeftButton) return false;
        if (!dragging_) {
            forget();
            return false; // the card's own click
        }
        release();
        return true;
    }
    default:
        return false;
    }
}

void CardDrag::press(TCards* card, QPoint global) {
    forget();
    // Only what a click would act on: a card of the person's row, the deck card.
    if (!card->pressable() || !card->isVisible()) return;
    card_ = card;
    pressedAt_ = global;
}

void CardDrag::follow(QPoint global) {
    if (!card_) return;
    if (!dragging_) {
        if ((global - pressedAt_).manhattanLength() < QApplication::startDragDistance()) return;
        if (!card_->pressable() || !card_->isVisible()) {
            forget();
            return;
        }
        motion_.hold(card_);
        grabbedAt_ = card_->pos();
        card_->forgetPress();
        dragging_ = true;
    } else if (!motion_.isHeld(card_)) {
        // Put back by the window meanwhile (a resize): the drag is over.
        forget();
        return;
    }
    QPoint to = grabbedAt_ + (global - pressedAt_);
    // Never out of the window, where it could not be seen or taken again.
    if (const QWidget* table = card_->parentWidget()) {
        to.setX(qBound(0, to.x(), qMax(0, table->width() - card_->width())));
        to.setY(qBound(0, to.y(), qMax(0, table->height() - card_->height())));
    }
    motion_.drag(card_, to);
    showTarget(targetOf(*card_));
}

void CardDrag::release() {
    QPointer<TCards> card = card_;
    const DropTarget target = targetOf(*card);
    forget();
    if (!motion_.isHeld(card)) return;
    if (target == DropTarget::None) {
        motion_.letGo(card);
        return;
    }
    // From where it was let go, as a click there: laid, it flies on to the
    // pile from there; refused, or left where it was, it glides back.
    const QPoint at = card->pos();
    const QPoint belongs = motion_.target(card); // as the table was last shown
    motion_.putDown(card);
    drop_(card->Tag);
    if (!card || !card->isVisible()) return;
    if (motion_.isMoving(card) && !motion_.isShaking(card)) return; // sent on by the move
    motion_.finish(card);
    // Shown anew by the move, it stands at its place; refused in a box
    // without the table shown again, it has not moved from where it was let go.
    const QPoint home = card->pos() != at ? card->pos() : belongs;
    motion_.move(card, at, home);
}

void CardDrag::showTarget(DropTarget target) {
    TCards* wanted = target == DropTarget::Pile ? pileTop() : nullptr;
    if (wanted == shownTarget_) return;
    if (shownTarget_) shownTarget_->setDropTarget(false);
    shownTarget_ = wanted;
    if (wanted) wanted->setDropTarget(true);
}

void CardDrag::forget() {
    showTarget(DropTarget::None);
    card_ = nullptr;
    dragging_ = false;
}
