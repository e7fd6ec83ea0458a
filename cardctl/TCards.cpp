#include "TCards.h"

#include "CardAccessible.h"
#include "CardFrame.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <QTimer>

namespace {
bool inCardRange(int value) {
    return value >= 1 && value <= 13;
}

const QColor kPlaceholderFill(0xd8, 0xd8, 0xd8);

// What a card says to a screen reader (its face in words, then where it
// lies); a card of the table is an item of a list, as a screen reader reads
// a card of a hand; any other card that can ever be pressed is a button for its whole life,
// unavailable while it cannot be pressed, with a press action while it can;
// any other card is a picture.
class CardAccessible : public QAccessibleWidget {
public:
    explicit CardAccessible(TCards* card) : QAccessibleWidget(card, QAccessible::Graphic) {}

    QAccessible::Role role() const override {
        if (card()->isListItem()) return QAccessible::ListItem;
        return card()->isButton() ? QAccessible::Button : QAccessible::Graphic;
    }

    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name) return QAccessibleWidget::text(t);
        const TCards* c = card();
        QString name = spokenCard(c->State(), c->Suit(), c->Value());
        if (!c->accessiblePlace().isEmpty()) name += QStringLiteral(", ") + c->accessiblePlace();
        return name;
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        // Keyboard play gives a playable card the focus although the mouse
        // and Tab never do.
        if (card()->isButton()) {
            s.focusable = true;
            s.disabled = !card()->pressable();
        }
        s.checked = card()->accessibleChecked();
        return s;
    }

    QStringList actionNames() const override {
        QStringList names = QAccessibleWidget::actionNames();
        if (card()->pressable()) names.prepend(pressAction());
        return names;
    }

    void doAction(const QString& action) override {
        // Later, as a button's press action does: the click may open a modal
        // box, and the caller is waiting for an answer.
        if (action == pressAction() && card()->pressable())
            QTimer::singleShot(0, card(), [c = card()] { c->click(); });
        else
            QAccessibleWidget::doAction(action);
    }

private:
    TCards* card() const { return static_cast<TCards*>(widget()); }
};

QAccessibleInterface* cardInterface(const QString& className, QObject* object) {
    // Qt's accessibility cache takes ownership of what a factory returns.
    if (className == QLatin1String("TCards") && object && object->isWidgetType())
        return new CardAccessible(static_cast<TCards*>(object));
    return nullptr;
}

void installCardAccessibility() {
    static const bool installed = (QAccessible::installFactory(&cardInterface), true);
    (void)installed;
}

} // namespace

TCards::TCards(CardLibrary& library, QWidget* parent) : QWidget(parent), library_(library) {
    installCardAccessibility();
    resize(30, 30);
    library_.sizeShown(cardSize());
}

void TCards::setCardSize(QSize size) {
    if (size.isEmpty()) return;
    library_.sizeChanged(cardSize(), size);
    cardSize_ = size;
    if (this->size() != size) resize(size);
}

void TCards::setTurn(qreal progress) {
    progress = qBound(0.0, progress, 1.0);
    if (turn_ == progress) return;
    turn_ = progress;
    update();
}

void TCards::endTurn() {
    if (!turn_) return;
    turn_.reset();
    update();
}

void TCards::setRecent(bool recent) {
    if (recent == recent_) return;
    recent_ = recent;
    update();
}

const QColor& TCards::recentColour() {
    // A pale sky blue: seen on a white face and on any back, and far from
    // the keyboard's yellow and black.
    static const QColor colour(110, 180, 255);
    return colour;
}

void TCards::setDropTarget(bool target) {
    if (target == dropTarget_) return;
    dropTarget_ = target;
    update();
}

const QColor& TCards::dropTargetColour() {
    // Amber: apart from the just-arrived band's blue and the keyboard's
    // yellow and black, and seen on a face and on a back alike.
    static const QColor colour(255, 150, 0);
    return colour;
}

void TCards::setSuit(TCardSuit suit) {
    if (suit == suit_) return;
    suit_ = suit;
    faceChanged();
}

void TCards::setValue(int value) {
    if (!inCardRange(value) || value == value_) return;
    value_ = value;
    faceChanged();
}

void TCards::setState(TCardState state) {
    if (state == state_) return;
    state_ = state;
    faceChanged();
}

void TCards::setCardBackStyle(int style) {
    if (!inCardRange(style) || style == backStyle_) return;
    backStyle_ = style;
    faceChanged();
}

void TCards::faceChanged() {
    update();
    owe(kName);
}

void TCards::setAccessiblePlace(const QString& place) {
    if (place == place_) return;
    place_ = place;
    owe(kName);
}

void TCards::setAccessiblePlaceQuietly(const QString& place) {
    if (place == place_) return;
    place_ = place;
    owe(kName, false);
}

void TCards::tellAccessibleName() {
    if (!hasFocus()) payOwed();
}

void TCards::tellFocusedAnew() {
    if (!hasFocus() || !QAccessible::isActive()) return;
    // A new interface is a new object on the accessibility bus.
    if (QAccessibleInterface* known = QAccessible::queryAccessibleInterface(this))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(known));
    owed_ = 0;
    QAccessibleEvent focus(this, QAccessible::Focus);
    QAccessible::updateAccessibility(&focus);
}

void TCards::setPressable(bool pressable) {
    if (pressable) button_ = true;
    if (pressable == pressable_) return;
    pressable_ = pressable;
    if (button_) owe(kState);
}

// Changes are told once per card and turn of the event loop, however many
// properties a render sets; a hidden card is told when it is shown again.
void TCards::owe(int what, bool soon) {
    owed_ |= what;
    if (!soon || payPosted_ || !QAccessible::isActive()) return;
    payPosted_ = true;
    QTimer::singleShot(0, this, [this] {
        payPosted_ = false;
        if (!hasFocus() && isVisible()) payOwed();
    });
}

void TCards::payOwed() {
    if (!QAccessible::isActive()) {
        owed_ = 0;
        return;
    }
    if (owed_ & kName) {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
    if (owed_ & kState) {
        QAccessible::State changed;
        changed.disabled = true;
        QAccessibleStateChangeEvent event(this, changed);
        QAccessible::updateAccessibility(&event);
    }
    owed_ = 0;
}

void TCards::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    // Told once the focus has surely arrived elsewhere (a screen reader may
    // take the card for the focused one a little longer), or before the
    // card takes the focus again.
    if (owed_)
        QTimer::singleShot(1500, this, [this] {
            if (!hasFocus() && isVisible()) payOwed();
        });
}

void TCards::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (owed_) owe(0);
}

int TCards::pictureNumber() const {
    switch (state_) {
    case ctFront:
        return facePictureNumber(suit_, value_);
    case ctBack:
        return backPictureNumber(backStyle_);
    case ctO:
        return kOMarkPicture;
    case ctX:
        return kXMarkPicture;
    case ctJoker:
        return 0;
    }
    return -1;
}

// In the first half of a turn, the other side: the back of a face, the
// face of a back; the marks and the joker have no other side.
int TCards::shownPictureNumber() const {
    if (!turn_ || *turn_ >= 0.5) return pictureNumber();
    switch (state_) {
    case ctFront:
        return backPictureNumber(backStyle_);
    case ctBack:
        return facePictureNumber(suit_, value_);
    default:
        return pictureNumber();
    }
}

QPixmap TCards::fetchImage(int number) {
    const qreal dpr = devicePixelRatioF();
    const QSize size = cardSize();
    // State is not range-checked; a state without a picture keeps the last one.
    if (number < 0) return picture_;
    if (number == 0) return library_.joker(dpr, size);
    if (!deferred_) return library_.picture(number, dpr, size);
    const QPixmap ready = library_.pictureIfReady(
        number, dpr, this, [this] { update(); }, size);
    return ready.isNull() ? library_.cachedAtAnotherSize(number, dpr, size) : ready;
}

void TCards::paintEvent(QPaintEvent*) {
    try {
        picture_ = fetchImage(shownPictureNumber());
    } catch (const CardPictureError& error) {
        library_.reportError(QString::fromStdString(error.what()));
        return;
    }

    {
        QPainter painter(this);
        const int w = width(), h = height();
        if (!turn_) {
            paintCard(painter, w, h);
        } else if (const qreal across = qAbs(1 - 2 * *turn_); across * w >= 1) {
            // Turned about its upright axis: only the width narrows.
            painter.translate(w / 2.0, 0);
            painter.scale(across, 1);
            painter.translate(-w / 2.0, 0);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            paintCard(painter, w, h);
        }
    }

    // Every picture is one card in size; a placeholder stands in for one.
    if (size() != cardSize()) resize(cardSize());
}

void TCards::paintCard(QPainter& painter, int w, int h) {
    const int u = frameUnit(QSize(w, h));
    painter.setRenderHint(QPainter::Antialiasing);
    paintInsideOutline(painter, QSize(w, h), u, [&] { paintInside(painter, w, h, u); });
    paintCardFrame(painter, QSize(w, h), u);
}

void TCards::paintInside(QPainter& painter, int w, int h, int u) {
    const QSize size = cardSize();
    if (picture_.isNull()) {
        painter.fillRect(0, 0, w, h, kPlaceholderFill);
    } else {
        // White paper under a deck's picture, whose own corners may be
        // rounder than the frame's: no table shows inside the frame.
        if (state_ == ctFront || state_ == ctBack) painter.fillRect(0, 0, w, h, Qt::white);
        if (picture_.deviceIndependentSize().toSize() == size) {
            painter.drawPixmap(0, 0, picture_);
        } else {
            // The picture of another size, while the one of this size is made.
            painter.save();
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawPixmap(QRect(QPoint(0, 0), size), picture_);
            painter.restore();
        }
    }

    if (recent_) {
        // Inside the frame, so that it never reaches over a neighbour.
        for (const QRect& strip : recentBand(QSize(w, h), u))
            painter.fillRect(strip, recentColour());
    }
    if (dropTarget_) {
        QColor tint = dropTargetColour();
        tint.setAlpha(70);
        painter.fillRect(QRect(u, u, w - 2 * u, h - 2 * u), tint);
        const int band = 4 * u;
        QPen pen(dropTargetColour(), band);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.save();
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(
            QRectF(u + band / 2.0, u + band / 2.0, w - 2 * u - band, h - 2 * u - band));
        painter.restore();
    }
}

void TCards::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) pressed_ = true;
    QWidget::mousePressEvent(event);
}

void TCards::mouseReleaseEvent(QMouseEvent* event) {
    const bool wasPressed = pressed_ && event->button() == Qt::LeftButton;
    if (event->button() == Qt::LeftButton) pressed_ = false;
    if (wasPressed && rect().contains(event->position().toPoint())) emit clicked();
    QWidget::mouseReleaseEvent(event);
}

void TCards::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second press of a double-click is not a click of its own: without
    // this, one double-click on the deck would draw two cards.
    pressed_ = false;
    event->accept();
}
