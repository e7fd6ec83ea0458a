#include "PlayerTurn.h"

#include "AceSuit.h"
#include "Decimal.h"
#include "Deck.h"
#include "Layout.h"
#include "Prompts.h"
#include "RoundEnd.h"

#include <algorithm>
#include <string>

namespace {

bool inPlayerHand(const Table& t, int id) {
    auto first = t.PlayerHand.begin() + 1;
    auto last = first + t.PlayerCount;
    return std::find(first, last, id) != last;
}

void refuse(Table& t, const char* text, int owed, const char* tail) {
    std::string message = text;
    appendDecimal(message, owed);
    message += tail;
    t.prompts->showMessage(message);
}

// With every other card in a hand nothing can be drawn; what the chain still
// asks of the person is forgiven rather than leaving a debt no one can pay.
void forgiveChainWhenDeckIsEmpty(Table& t) {
    if (t.NextDraw != 0) return;
    t.SevenCount = 0;
    t.SevenDraw = 0;
}

void handTurnOver(Table& t) {
    t.PlayersTurn = false;
    t.ComputerTurnDraws = 0;
}

void drawFromDeck(Table& t) {
    if (t.SevenCount > 0) {
        // Paying the chain is not the turn's one draw: HasDrawn stays clear.
        if (--t.SevenDraw == 0) t.SevenCount = 0;
    } else {
        t.HasDrawn = true;
    }
    DrawCard(t, Side::Person);
    forgiveChainWhenDeckIsEmpty(t);
}

// A card that does not match still runs the click's closing steps; the
// refusals of the chain rules and of an Ace on an Ace stop the click at once.
enum class LayOutcome { Laid, NoMatch, Stopped };

LayOutcome layFromHand(Table& t, int id) {
    CardSlot& card = t.Cards[id];
    const CardSlot& top = t.Cards[t.TopCard];
    if (!matchesTop(t, id)) return LayOutcome::NoMatch;
    if (t.SevenCount > 0 && card.Value != 7) {
        refuse(t, "Πρέπει να ρίξεις 7 ή να πάρεις ", t.SevenDraw, " φύλλα");
        return LayOutcome::Stopped;
    }
    if (t.SevenDraw != 2 * t.SevenCount && card.Value == 7) {
        refuse(t, "Πρέπει να τραβήξεις και τα υπόλοιπα ", t.SevenDraw, " φύλλα");
        return LayOutcome::Stopped;
    }
    if (card.Value == 1 && top.Value == 1) return LayOutcome::Stopped;

    // An Ace that is the last card goes out with its own suit.
    if (card.Value == 1 && t.PlayerCount > 1) {
        if (auto suit = t.prompts->chooseSuit()) t.ChosenSuit = *suit;
        NameAceSuit(t, id, t.ChosenSuit);
    }
    PushPile(t, card.Suit, card.Value);
    RemoveFromPlayerHand(t, id);
    card.Visible = false;
    t.TopCard = id;
    t.HasDrawn = false;
    if (card.Value == 7) {
        ++t.SevenCount;
        t.SevenDraw = 2 * t.SevenCount;
    }
    if (card.Value != 8) handTurnOver(t);
    RefillEmptyDeck(t);
    return LayOutcome::Laid;
}

void closeClick(Table& t) {
    if (!t.PlayersTurn) t.ui.Labelst = "Παίζει ο Υπολογιστής.";
    assignDecimal(t.ui.poslab2, t.PlayerCount);
    if (t.PlayerCount == 0) EndRoundPersonOut(t);
}

} // namespace

bool matchesTop(const Table& t, int cardId) {
    const CardSlot& card = t.Cards[cardId];
    const CardSlot& top = t.Cards[t.TopCard];
    return card.Suit == top.Suit || card.Value == top.Value || card.Value == 1;
}

void FormClick(Table& t, int cardId) {
    if (!t.GameActive || cardId < 1 || cardId > kCardCount) return;
    const bool fromHand = inPlayerHand(t, cardId);
    const bool fromDeck = cardId == t.NextDraw && !t.HasDrawn;
    if ((fromHand || fromDeck) && t.PlayersTurn) {
        t.ui.Label3Visible = false;
        if (fromDeck) {
            drawFromDeck(t);
        } else if (layFromHand(t, cardId) == LayOutcome::Stopped) {
            return;
        }
    }
    closeClick(t);
}

void passbClick(Table& t) {
    // With nothing left to draw the person may pass without the draw.
    const bool nothingToDraw = t.NextDraw == 0 && t.PlayersTurn && t.GameActive;
    if (!t.HasDrawn && !nothingToDraw) {
        t.prompts->showMessage("Πρέπει να τραβήξεις φύλλο για να πας πάσο.");
        return;
    }
    handTurnOver(t);
    t.HasDrawn = false;
    t.ui.Labelst = "Παίζει ο Υπολογιστής.";
}
