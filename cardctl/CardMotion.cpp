/*
 * Runs widget animations from two tables keyed by widget pointer, one for travels and one for
 * shakes. A travel is recorded in moving_, placed on every tick by step(), and closed by end(),
 * which removes the record before it lands the card and sends the signals. A held card uses the
 * same kind of record with its clock stopped until letGo() starts it. Callbacks and signal
 * handlers may start or end movements themselves, so records are copied or erased before anyone
 * outside is called.
 */
#include "CardMotion.h"

#include "TCards.h"

#include <QEasingCurve>
#include <QVariantAnimation>
#include <QWidget>
#include <cmath>
#include <numbers>

CardMotion::CardMotion(QObject* parent) : QObject(parent) {}

CardMotion::~CardMotion() {
    // The widgets may outlive the motion: none is left half way. Nothing is
    // called back, since whoever asked may be going too.
    endAllShakes();
    for (Movement& movement : moving_) {
        // Stopping a clock before its time is up emits no finished(), so end() does not run and
        // moving_ stays unchanged during this loop.
        movement.animation->stop();
        disconnect(movement.watch);
        if (!movement.card) continue;
        movement.card->move(movement.to);
        if (auto* tcard = qobject_cast<TCards*>(movement.card.data())) tcard->endTurn();
    }
}

void CardMotion::setEnabled(bool enabled) {
    // Set before finishAll(), so that a move started by one of its callbacks lands at once instead
    // of starting a new clock.
    enabled_ = enabled;
    if (!enabled) finishAll();
}

int CardMotion::dealDelay(int index, int count, int durationMs) {
    if (count <= 1) return 0;
    // With 8 cards of 200 ms the step is 500 / 7 = 71 ms: the last card leaves at 497 and lands at
    // 697. Division rounds down, so a deal may end a little early. A duration of kDealSpanMs or
    // more gives no wait at all.
    return index * (qMax(0, kDealSpanMs - durationMs) / (count - 1));
}

bool CardMotion::isMoving(const QWidget* card) const {
    return moving_.contains(card) || isShaking(card);
}

QPoint CardMotion::target(const QWidget* card) const {
    // Also the answer while the card still waits out its delay or is held, when its position says
    // nothing about where it belongs.
    if (auto it = moving_.constFind(card); it != moving_.constEnd()) return it->to;
    if (auto it = shaking_.constFind(card); it != shaking_.constEnd()) return it->home;
    return card ? card->pos() : QPoint();
}

void CardMotion::move(QWidget* card, QPoint from, QPoint to, Options options) {
    Q_ASSERT(card);
    // Not the end of all movements when the same card sets off again at once.
    overtaking_ = true;
    // The earlier movement's halfway and arrived go out here, before the new one is recorded;
    // overtaking_ holds back only allArrived.
    finish(card);
    overtaking_ = false;
    // A turn with from equal to to still gets a clock, so that a card can turn over on the spot.
    if (!enabled_ || (from == to && !options.turn)) {
        card->move(to);
        if (options.onHalfway) options.onHalfway();
        emit halfway(card);
        emit arrived(card);
        if (moving_.isEmpty()) emit allArrived();
        return;
    }

    card->move(from);
    Movement& movement = moving_[card];
    movement.card = card;
    movement.from = from;
    movement.to = to;
    movement.options = std::move(options);
    // One clock covers wait and travel: a delay of 142 and a duration of 200 run for 342 ms, and
    // step() takes the wait off again.
    movement.animation =
        clock(card, qMax(0, movement.options.delayMs) + qMax(1, movement.options.durationMs));
    watch(movement);
    if (auto* tcard = qobject_cast<TCards*>(card); tcard && movement.options.turn)
        tcard->setTurn(0);
    // A card with a wait is raised by step() when the wait is over, so until then it keeps its
    // place among its siblings.
    if (movement.options.delayMs <= 0) setOff(movement);
    movement.animation->start();
}

// The clock only: the eased place and the turn are worked out from it.
QVariantAnimation* CardMotion::clock(QWidget* card, int durationMs) {
    auto* animation = new QVariantAnimation(this);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    animation->setDuration(durationMs);
    // The emitted value is ignored and serves only as a tick; step() needs milliseconds to tell
    // the wait from the travel.
    connect(animation, &QVariantAnimation::valueChanged, this,
            [this, card, animation] { step(card, animation->currentTime()); });
    connect(animation, &QAbstractAnimation::finished, this, [this, card] { end(card); });
    return animation;
}

void CardMotion::watch(Movement& movement) {
    QWidget* card = movement.card;
    // By now the widget is being destroyed, so its pointer serves only as a key. No arrived is
    // sent for it, but allArrived still is, or whoever waits for the last card would wait forever.
    movement.watch = connect(card, &QObject::destroyed, this, [this, card] {
        if (auto it = moving_.find(card); it != moving_.end()) {
            it->animation->deleteLater();
            moving_.erase(it);
            if (moving_.isEmpty()) emit allArrived();
        }
    });
}

void CardMotion::step(QWidget* card, int elapsedMs) {
    auto it = moving_.find(card);
    if (it == moving_.end()) return;
    Movement& movement = *it;
    if (movement.held) return;
    // Negative during the wait: with a delay of 142, tick 100 gives -42 and the card stays put,
    // while tick 242 gives 100, half of a 200 ms travel.
    const int travelled = elapsedMs - qMax(0, movement.options.delayMs);
    if (travelled < 0) return;
    if (!movement.setOff) setOff(movement);
    const qreal t = qMin(1.0, travelled / qreal(qMax(1, movement.options.durationMs)));
    // At t = 0.5 the eased value is 0.875, so a 100 px way is already 88 px done. The turn and
    // halfway follow the plain t instead.
    const qreal eased = QEasingCurve(QEasingCurve::OutCubic).valueForProgress(t);
    const QPointF shift = QPointF(movement.to - movement.from) * eased;
    card->move(movement.from + shift.toPoint());
    if (auto* tcard = qobject_cast<TCards*>(card); tcard && movement.options.turn)
        tcard->setTurn(t);
    if (t >= 0.5 && !movement.pastHalfway) passHalfway(movement);
}

void CardMotion::setOff(Movement& movement) {
    movement.setOff = true;
    QWidget* card = movement.card;
    QWidget* parent = card ? card->parentWidget() : nullptr;
    if (!movement.options.raise || !parent) return;
    // The order is recorded before the first raise only; a later one would already contain raised
    // cards. children() lists widgets from bottom to top, and raise() changes that list.
    if (!stacking_.contains(parent)) {
        QList<QPointer<QWidget>> order;
        for (QObject* child : parent->children())
            if (auto* widget = qobject_cast<QWidget*>(child); widget && !widget->isWindow())
                order.append(widget);
        stacking_.insert(parent, order);
    }
    card->raise();
    movement.raised = true;
    // The card in the person's hand stays above whatever sets off meanwhile.
    for (const Movement& other : std::as_const(moving_))
        if (other.held && other.card && other.card != card && other.card->parentWidget() == parent)
            other.card->raise();
}

// Last in what it does, since a caller's function may start or end movements.
void CardMotion::passHalfway(Movement& movement) {
    // Set before the calls, so that a callback which finishes this same card does not cause a
    // second halfway. Card and function are copied because the callback may erase the record
    // behind the reference.
    movement.pastHalfway = true;
    QPointer<QWidget> card = movement.card;
    const std::function<void()> onHalfway = movement.options.onHalfway;
    if (onHalfway) onHalfway();
    if (card) emit halfway(card);
}

void CardMotion::retarget(QWidget* card, QPoint to) {
    auto it = moving_.find(card);
    if (it == moving_.end()) {
        if (card && card->pos() != to) card->move(to);
        return;
    }
    // The start stays as it was, so a card in the air jumps onto the new path: at eased 0.875 from
    // 0, changing the end from 100 to 200 takes it from 88 to 175.
    it->to = to;
    if (!it->setOff || it->held) return;
    step(card, it->animation->currentTime());
}

void CardMotion::finish(QWidget* card) {
    endShake(card);
    auto it = moving_.find(card);
    if (it == moving_.end()) return;
    it->animation->stop();
    // Called directly because the stopped clock will not do it; a second call for the same card
    // would find no record and return.
    end(card);
}

void CardMotion::finishAll() {
    endAllShakes();
    // A copy of the keys, since finish() erases entries and its callbacks may add some. A widget
    // deleted meanwhile has lost its entry, so its pointer is looked up but not followed.
    const QList<const QWidget*> cards = moving_.keys();
    for (const QWidget* card : cards)
        finish(const_cast<QWidget*>(card));
}

void CardMotion::end(QWidget* card) {
    auto it = moving_.find(card);
    if (it == moving_.end()) return;
    // Taken out of the table first: handlers of the signals below see the card at rest and may
    // move it again at once.
    Movement movement = std::move(*it);
    moving_.erase(it);
    disconnect(movement.watch);
    // Deleted later because this may be running inside the clock's own finished signal.
    movement.animation->deleteLater();

    card->move(movement.to);
    if (auto* tcard = qobject_cast<TCards*>(card); tcard && movement.options.turn) tcard->endTurn();
    QWidget* parent = card->parentWidget();
    if (movement.raised) restoreStacking(card);
    if (parent && stacking_.contains(parent)) forgetStackingIfDone(parent);

    QPointer<QWidget> alive = card;
    // A movement cut short before its middle still tells halfway, and does so before arrived. The
    // callback may delete the card, hence the guarded pointer.
    if (!movement.pastHalfway) passHalfway(movement);
    if (alive) emit arrived(card);
    if (moving_.isEmpty() && !overtaking_) emit allArrived();
}

// Under the nearest sibling that was above it before and is not travelling
// now: siblings still in the air are put back when they land, each under the
// ones already back, so their order comes back whatever order they land in.
void CardMotion::restoreStacking(QWidget* card) {
    QWidget* parent = card->parentWidget();
    const QList<QPointer<QWidget>> order = stacking_.value(parent);
    const qsizetype at = order.indexOf(card);
    if (at < 0) return;
    // With A B C D from bottom to top and B and C in the air, B landing first skips C and goes
    // under D; C then also goes under D, above B. A card with nothing left above it stays on top.
    for (qsizetype i = at + 1; i < order.size(); ++i) {
        QWidget* above = order[i];
        if (!above || above->parentWidget() != parent) continue;
        if (auto m = moving_.constFind(above); m != moving_.constEnd() && m->raised) continue;
        card->stackUnder(above);
        return;
    }
}

void CardMotion::forgetStackingIfDone(QWidget* parent) {
    for (const Movement& movement : std::as_const(moving_))
        if (movement.raised && movement.card && movement.card->parentWidget() == parent) return;
    // With no raised card left under this parent, the next raise records the order afresh,
    // including siblings added since.
    stacking_.remove(parent);
}

// ---- a refused card shakes --------------------------------------------------

bool CardMotion::isShaking(const QWidget* card) const {
    return shaking_.contains(card);
}

void CardMotion::shake(QWidget* card) {
    Q_ASSERT(card);
    // From where it stands for good: a travel under way or an earlier shake
    // ends first.
    finish(card);
    if (!enabled_ || !card->isVisible()) return;
    auto* animation = new QVariantAnimation(this);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    animation->setDuration(kShakeMs);
    Shake& shake = shaking_[card];
    shake.card = card;
    shake.home = card->pos();
    shake.placed = card->pos();
    shake.animation = animation;
    connect(animation, &QVariantAnimation::valueChanged, this,
            [this, card](const QVariant& value) { shakeStep(card, value.toReal()); });
    connect(animation, &QAbstractAnimation::finished, this, [this, card] { endShake(card); });
    // Tied to the animation, so the connection goes with it and repeated shakes leave none behind
    // on the card.
    connect(card, &QObject::destroyed, animation, [this, card] {
        if (auto it = shaking_.find(card); it != shaking_.end()) {
            it->animation->deleteLater();
            shaking_.erase(it);
        }
    });
    animation->start();
}

void CardMotion::shakeStep(QWidget* card, qreal progress) {
    auto it = shaking_.find(card);
    if (it == shaking_.end() || !it->card) return;
    // Raised or lowered by someone else meanwhile: that is its place now.
    if (card->pos() != it->placed) it->home = card->pos();
    // Three swings, each smaller than the last, as a head shakes.
    constexpr qreal kSwings = 3.0;
    const qreal amplitude = qMax(4.0, card->width() * 0.1); // 7 px on a 71 px card
    const qreal fade = (1.0 - progress) * (1.0 - progress);
    // On a 71 px card, progress 1/12 gives 7.1 * 0.84, or 6 px to the right, and progress 1/4
    // gives 4 px to the left. The fade is zero at the end, so the last step is home itself.
    const int dx = qRound(amplitude * fade * std::sin(2.0 * std::numbers::pi * kSwings * progress));
    it->placed = it->home + QPoint(dx, 0);
    card->move(it->placed);
}

void CardMotion::endAllShakes() {
    for (const QWidget* card : shaking_.keys())
        endShake(const_cast<QWidget*>(card));
}

void CardMotion::endShake(QWidget* card) {
    auto it = shaking_.find(card);
    if (it == shaking_.end()) return;
    Shake shake = *it;
    shaking_.erase(it);
    shake.animation->stop();
    shake.animation->deleteLater();
    if (!shake.card) return;
    // A position other than the last one set by the shake means someone moved the card since, and
    // that place is kept.
    card->move(card->pos() != shake.placed ? card->pos() : shake.home);
}

// ---- a card the person holds ------------------------------------------------

void CardMotion::hold(QWidget* card) {
    Q_ASSERT(card);
    // Taken where it is seen, in the air too; it still belongs where it
    // was going.
    const QPoint seen = card->pos();
    // Both places are read before finish(), which makes the card jump to its end and forgets the
    // target.
    const QPoint home = target(card);
    finish(card);
    card->move(seen);
    Movement& movement = moving_[card];
    movement.card = card;
    movement.from = seen;
    movement.to = home;
    movement.options = Options();
    // Created but not started; letGo() starts it for the glide back.
    movement.animation = clock(card, kDurationMs);
    movement.held = true;
    // Nothing turns over, and nobody waits for its halfway.
    movement.pastHalfway = true;
    watch(movement);
    setOff(movement);
}

bool CardMotion::isHeld(const QWidget* card) const {
    const auto it = moving_.constFind(card);
    return it != moving_.constEnd() && it->held;
}

void CardMotion::drag(QWidget* card, QPoint to) {
    if (isHeld(card) && card->pos() != to) card->move(to);
}

void CardMotion::letGo(QWidget* card) {
    auto it = moving_.find(card);
    if (it == moving_.end() || !it->held) return;
    it->held = false;
    // The glide begins where drag() left the card, as dragging moves the widget without touching
    // the record.
    it->from = card->pos();
    if (!enabled_ || it->from == it->to) {
        end(card);
        return;
    }
    it->animation->start();
}

void CardMotion::putDown(QWidget* card) {
    auto it = moving_.find(card);
    if (it == moving_.end() || !it->held) return;
    // Making the present place the target lets end() restore the stacking and send arrived without
    // moving the card.
    it->to = card->pos();
    end(card);
}
