#pragma once
// Cards that travel: a widget glides from where it was to where it now
// belongs, eased, perhaps after a wait (a deal, card by card) and perhaps
// turning over on the way. The movement is only what the eye sees: the caller
// has already put the game where it goes, and a movement that is overtaken by
// another of the same widget, or by finishAll(), jumps to its end at once.
#include <QHash>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <functional>

class QVariantAnimation;
class QWidget;

class CardMotion : public QObject {
    Q_OBJECT
public:
    static constexpr int kDurationMs = 200;
    // A whole deal, from the first card leaving to the last arriving.
    static constexpr int kDealSpanMs = 700;

    struct Options {
        int delayMs = 0; // spent at the start, before it sets off
        int durationMs = kDurationMs;
        // Turns a TCards over on the way (see TCards::setTurn); for other
        // widgets only halfway is told.
        bool turn = false;
        // Drawn over its siblings while it travels, then put back in their
        // order as it was.
        bool raise = true;
        std::function<void()> onHalfway; // also called when the movement is cut short
    };

    explicit CardMotion(QObject* parent = nullptr);
    ~CardMotion() override;

    // Movements off: every move() puts the widget at its target at once and
    // tells halfway and arrived before it returns. Turning it off ends the
    // movements under way.
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);

    // Puts card at from and moves it to to. A movement of the same widget
    // still under way first jumps to its end.
    void move(QWidget* card, QPoint from, QPoint to, Options options);
    void move(QWidget* card, QPoint from, QPoint to) { move(card, from, to, Options()); }

    // The wait before card number index (from 0) of a deal of count cards
    // sets off, so that the whole deal takes kDealSpanMs.
    static int dealDelay(int index, int count, int durationMs = kDurationMs);

    bool isMoving(const QWidget* card) const; // travelling or shaking
    bool anyMoving() const { return !moving_.isEmpty(); }
    // Where the widget's movement under way ends; its position otherwise.
    QPoint target(const QWidget* card) const;

    // Sends a movement under way to another end without starting it again:
    // the clock, the wait and the turn go on. A widget at rest is moved.
    void retarget(QWidget* card, QPoint to);

    // Jumps the widget's movement, or every movement, to its end.
    void finish(QWidget* card);
    void finishAll();

    // A card that was refused shakes its head: a tenth of its width left
    // and right around where it stands, dying away, for long enough to be
    // seen, and back exactly to its place.
    // While it shakes it counts as moving, so that rendering the table does
    // not pull it back; finish() and finishAll() end it at its place. Nothing
    // moves when movements are off.
    static constexpr int kShakeMs = 420;
    void shake(QWidget* card);
    bool isShaking(const QWidget* card) const;

    // A card the person holds (dragged with the mouse or a finger), taken
    // where it is seen, even in the air: drawn above its siblings and put wherever drag() says.
    // While held it counts as moving, so that rendering the table only changes where it belongs
    // (retarget()); finish() puts it there at once. Held cards are held with
    // movements off too: only the glide back is a movement.
    void hold(QWidget* card);
    bool isHeld(const QWidget* card) const;
    void drag(QWidget* card, QPoint to);
    // Lets a held card go: it glides from where it is to where it belongs.
    void letGo(QWidget* card);
    // Lets a held card go where it stands, back in its siblings' order, for
    // a move that sends it on from there (a card dropped on the pile).
    void putDown(QWidget* card);

signals:
    // The movement of card is half done: a turning card now shows its own side.
    void halfway(QWidget* card);
    void arrived(QWidget* card);
    // The last movement under way has ended.
    void allArrived();

private:
    struct Movement {
        QPointer<QWidget> card;
        QPoint from, to;
        Options options;
        QVariantAnimation* animation = nullptr;
        QMetaObject::Connection watch; // the widget's destruction
        bool setOff = false;
        bool raised = false;
        bool pastHalfway = false;
        bool held = false; // by the person: no clock runs
    };
    void step(QWidget* card, int elapsedMs);
    void setOff(Movement& movement);
    QVariantAnimation* clock(QWidget* card, int durationMs);
    void watch(Movement& movement);
    void passHalfway(Movement& movement);
    void end(QWidget* card);
    void restoreStacking(QWidget* card);
    void forgetStackingIfDone(QWidget* parent);

    bool enabled_ = true;
    bool overtaking_ = false;
    QHash<const QWidget*, Movement> moving_;
    // The order of the siblings of raised widgets as it was before the first
    // one was raised, per parent, for putting each back where it was.
    QHash<const QWidget*, QList<QPointer<QWidget>>> stacking_;

    struct Shake {
        QPointer<QWidget> card;
        QPoint home;   // where it belongs; whoever moves it meanwhile moves this
        QPoint placed; // where the shake last put it
        QVariantAnimation* animation = nullptr;
    };
    void shakeStep(QWidget* card, qreal progress);
    void endShake(QWidget* card);
    void endAllShakes();
    QHash<const QWidget*, Shake> shaking_;
};
