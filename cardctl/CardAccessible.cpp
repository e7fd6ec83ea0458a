/*
 * Maps a card's state to a Greek phrase; suit and value matter only for ctFront, other states
 * ignore them.
 */
#include "CardAccessible.h"

#include "CardWords.h"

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
    // A state matching no case gets a null QString.
    return {};
}
