#include "CardAccessible.h"

#include "CardWords.h"
#include "TCards.h"

#include <QAccessibleWidget>
#include <QTimer>

namespace {

class CardAccessible : public QAccessibleWidget {
public:
    explicit CardAccessible(TCards* card) : QAccessibleWidget(card, QAccessible::Graphic) {}

    QAccessible::Role role() const override {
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

} // namespace

QString spokenCard(TCardState state, TCardSuit suit, int value) {
    switch (state) {
    case ctFront:
        return QString::fromStdString(cardName(suit, value));
    case ctBack:
        return QStringLiteral("Κλειστό φύλλο");
    case ctJoker:
        return QStringLiteral("Τζόκερ");
    case ctO:
        return QStringLiteral("Σημάδι Ο");
    case ctX:
        return QStringLiteral("Σημάδι Χ");
    }
    return {};
}

void installCardAccessibility() {
    static const bool installed = (QAccessible::installFactory(&cardInterface), true);
    (void)installed;
}
