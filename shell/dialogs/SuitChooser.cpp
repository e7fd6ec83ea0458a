/*
 * Lets the player name a suit by choosing one of four cards. choose() stores where the mark
 * begins, runs the dialog and returns the result; showEvent passes the stored start to the picker,
 * and cardClicked records the suit and closes. Closing without a card returns nullopt.
 */
#include "dialogs/SuitChooser.h"

#include "cardctl/TCards.h"
#include "common/WindowFonts.h"
#include "dialogs/DialogPlacement.h"
#include "dialogs/DialogScale.h"
#include "keys/CardPicker.h"

#include <QKeyEvent>
#include <QLabel>
#include <algorithm>
#include <array>

TForm2::TForm2(CardLibrary& library, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setWindowTitle(QStringLiteral("Επιλογή."));
    setFixedSize(366, 199);
    setFont(msSansSerif(19));

    Label1 = new QLabel(QStringLiteral("Διαλέξτε νέο σύμβολο:"), this);
    Label1->setFont(msSansSerif(19, true));
    Label1->setGeometry(69, 34, 227, 24);

    struct Place {
        TCards** card;
        int left;
        TCardSuit suit;
    };
    // Each entry points at the member its card will be stored in, 88 pixels to the right of the
    // one before.
    const std::array<Place, 4> places{{{&Cards1, 16, csClubs},
                                       {&Cards2, 104, csDiamonds},
                                       {&Cards3, 192, csSpades},
                                       {&Cards4, 280, csHearts}}};
    for (const Place& p : places) {
        auto* card = new TCards(library, this);
        card->setSuit(p.suit);
        card->move(p.left, 80);
        connect(card, &TCards::clicked, this, [this, card] { cardClicked(card); });
        *p.card = card;
    }
    // Built after the loop, because the four pointers are set there. This order must match the
    // array in choose(), whose index is handed to the picker.
    picker_ = new CardPicker(*this, {Cards1, Cards2, Cards3, Cards4}, 1);
}

std::optional<TCardSuit> TForm2::choose(bool markFromStart, TCardSuit start) {
    // Without this, closing the dialog would return the suit of an earlier call.
    chosen_.reset();
    markFromStart_ = markFromStart;
    const std::array<TCards*, 4> cards{Cards1, Cards2, Cards3, Cards4};
    // Turns the suit into its position in the row: csSpades gives 2.
    start_ = int(std::find_if(cards.begin(), cards.end(),
                              [start](TCards* card) { return card->Suit() == start; }) -
                 cards.begin());
    exec();
    return chosen_;
}

void TForm2::showEvent(QShowEvent* event) {
    // Over the table, where the person's eyes already are, with the pile
    // and the person's own row in sight.
    if (!event->spontaneous()) {
        scaleWithTable(*this);
        placeClearOfPlay(*this);
    }
    QDialog::showEvent(event);
    picker_->start(start_, markFromStart_);
}

void TForm2::keyPressEvent(QKeyEvent* event) {
    // The picker sees each key first; only those it does not take reach QDialog, where Escape
    // rejects the dialog.
    if (!picker_->key(*event)) QDialog::keyPressEvent(event);
}

void TForm2::cardClicked(TCards* card) {
    // Set before accept(), which ends the exec() that choose() is waiting in.
    chosen_ = card->Suit();
    accept();
}
