/*
 * Gives the table's widgets the names, descriptions and places a screen reader reads.
 * nameControls() sets what stays fixed and makes the cards list items; CardDescriptions::update()
 * then follows the table, working out for each card where it lies and whether it can be pressed.
 * It remembers a signature of the last table and the cards then in the person's row, so that an
 * unchanged table costs little and a mere renumbering is told quietly.
 */
#include "speech/TableAccessibility.h"

#include "cardctl/TCards.h"
#include "common/TableControls.h"
#include "speech/QuietFocus.h"
#include "table/Layout.h"

#include <QAccessibleWidget>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <algorithm>
#include <vector>

namespace {

QAccessibleInterface* logoInterface(const QString& className, QObject* object) {
    // Qt's accessibility cache takes ownership of what a factory returns.
    if (className == QLatin1String("LogoPicture") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Graphic);
    // A null result leaves the object to Qt's other factories.
    return nullptr;
}

void installLogoAccessibility() {
    // The static initializer runs once, so further calls do not install the factory again.
    static const bool installed = (QAccessible::installFactory(&logoInterface), true);
    (void)installed;
}

} // namespace

void nameControls(QWidget& form, const TableLabels& w, const TableCards& cards, QPushButton& Butab,
                  QMenu& PopMenu1) {
    installLogoAccessibility();
    // Must come before the names below, since setting a name sends an accessibility event that the
    // filter should see.
    filterAccessibilityEvents();
    form.setAccessibleName(QStringLiteral("Λιόρκα"));
    w.Image1->setAccessibleName(QStringLiteral("Λογότυπο της Λιόρκας"));
    w.iorka->setAccessibleName(QStringLiteral("Λιόρκα 1.2"));
    w.Label4->setAccessibleName(QStringLiteral("Σκορ"));
    Butab.setAccessibleName(QStringLiteral("Σχετικά με το παιχνίδι"));
    PopMenu1.setAccessibleName(QStringLiteral("Επιλογές"));
    struct Described {
        QWidget* control;
        const char* description;
    };
    // These get a description and not a name: a label without an accessible name is read by its
    // own text, which changes during play and must still be heard.
    for (const Described& d : {
             Described{w.Label2, "Μήνυμα"},
             Described{w.Labelst, "Ποιος παίζει"},
             Described{w.Label3, "Ειδοποίηση του Υπολογιστή"},
             Described{w.namlab, "Παίκτης"},
             Described{w.sc1lab, "Σκορ του παίκτη"},
             Described{w.sc2lab, "Σκορ του Υπολογιστή"},
             Described{w.Label6, "Παιχνίδια που κέρδισε ο καθένας"},
             Described{w.Labplg, "Παιχνίδια που κέρδισε ο παίκτης"},
             Described{w.Labcomg, "Παιχνίδια που κέρδισε ο Υπολογιστής"},
             Described{w.poslab1, "Φύλλα του Υπολογιστή"},
             Described{w.poslab2, "Τα φύλλα σας"},
         })
        d.control->setAccessibleDescription(QString::fromUtf8(d.description));
    for (TCards* stack : {cards.Cards1, cards.Cards2})
        stack->setAccessiblePlace(QStringLiteral("στοίβα της τράπουλας"));
    // Any of the 52 may come to the person's row or the deck place.
    for (int id = 1; id <= kCardCount; ++id)
        cards.Cards[id]->makeListItem();
}

void CardDescriptions::update(const TableCards& w, const Table& t) {
    // Zero-filled, so that the entries a short hand leaves unused compare equal from one call to
    // the next.
    Signature now{};
    std::size_t n = 0;
    now[n++] = t.PlayerCount;
    now[n++] = t.NextDraw;
    now[n++] = t.ComputerCount;
    now[n++] = t.PileShown;
    // Each card of the person writes two entries, hence the test for n + 1. Left is included so
    // that a card moved on the screen counts as a change even when the hand is the same.
    for (int i = 1; i <= t.PlayerCount && n + 1 < now.size(); ++i) {
        now[n++] = t.PlayerHand[std::size_t(i)];
        now[n++] = t.Cards[t.PlayerHand[std::size_t(i)]].Left;
    }
    for (int i = 1; i <= t.ComputerCount && n < now.size(); ++i)
        now[n++] = t.ComputerHand[std::size_t(i)];
    // described_ makes the first call go through whatever last_ holds.
    if (described_ && now == last_) return;
    last_ = now;
    described_ = true;

    const std::vector<int> row = personsRowOnScreen(t);

    // Indexed by card id from 1, with entry 0 unused. Cards not mentioned below keep an empty
    // place and cannot be pressed.
    std::vector<QString> places(kCardCount + 1);
    std::vector<bool> pressable(kCardCount + 1, false);
    const QString of = QStringLiteral("%1 από %2");
    for (std::size_t i = 0; i < row.size(); ++i) {
        // The third card in a row of five becomes "3 από 5".
        places[std::size_t(row[i])] = of.arg(i + 1).arg(row.size());
        pressable[std::size_t(row[i])] = true;
    }
    // The computer's cards get a place but stay unpressable.
    for (int i = 1; i <= t.ComputerCount; ++i)
        places[t.ComputerHand[std::size_t(i)]] = QStringLiteral("του Υπολογιστή");
    // A NextDraw of 0 means there is no card to mark as the deck's.
    if (t.NextDraw != 0) {
        places[std::size_t(t.NextDraw)] = QStringLiteral("τράπουλα");
        pressable[std::size_t(t.NextDraw)] = true;
    }
    std::array<bool, kCardCount + 1> inRow{};
    for (int id : row)
        inRow[std::size_t(id)] = true;
    // Goes through all the cards, not only those in play, so that one that has left a hand or the
    // deck loses its old place and can no longer be pressed.
    for (int id = 1; id <= kCardCount; ++id) {
        TCards* card = w.Cards[id];
        // A card that stays in the row only changes its number: it is told
        // when the keyboard comes to it.
        if (inRow[std::size_t(id)] && inRow_[std::size_t(id)])
            card->setAccessiblePlaceQuietly(places[std::size_t(id)]);
        else
            card->setAccessiblePlace(places[std::size_t(id)]);
        card->setPressable(pressable[std::size_t(id)]);
    }
    // Kept for the next update, which tells cards that stayed in the row from those that have just
    // come to it.
    inRow_ = inRow;
    // Only the pile picture numbered PileShown is described as the top one; the other two are just
    // in the pile.
    for (int i = 1; i <= 3; ++i)
        w.PileCards[i]->setAccessiblePlace(i == t.PileShown ? QStringLiteral("πάνω στο σωρό")
                                                            : QStringLiteral("στο σωρό"));
}
