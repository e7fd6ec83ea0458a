#include "ComputerTurn.h"

#include "AceSuit.h"
#include "Decimal.h"
#include "Deck.h"
#include "Layout.h"
#include "RoundEnd.h"
#include "cardctl/CardWords.h"

namespace {

// Four 8s and one card more are the most a turn can draw while every 8 is
// drawn once. Beyond that an 8 it laid has come back from the deck, and
// drawing on would let such a turn go round for ever.
constexpr int kMostDrawsPerTurn = 5;

} // namespace

void ComputerTurnBegin(Table& t) {
    // The longest announcement (a chain paid, one more card drawn and a 7
    // laid) is under 100 bytes: with room for it a move never allocates.
    t.ui.Label2.clear();
    t.ui.Label2.reserve(128);
    t.ui.Timer1Enabled = false;
}

void ComputerTurnEnd(Table& t) {
    if (t.PlayersTurn) {
        std::string& status = t.ui.Labelst;
        status.clear();
        status += "Παίζει ";
        status += t.ArticleLetter;
        status += " ";
        status += t.PlayerName;
        status += ".";
    }
    if (t.GameActive) t.ui.Timer1Enabled = true;
}

void ComputerPayChain(Table& t) {
    // An exhausted deck ends the payment early: the rest is forgiven, and
    // the announcement names the cards actually drawn.
    int drawn = 0;
    while (drawn < t.SevenDraw && DrawCard(t, Side::Computer))
        ++drawn;
    t.ui.Label2 += "Τράβηξα ";
    appendDecimal(t.ui.Label2, drawn);
    t.ui.Label2 += " φύλλα, ";
    t.SevenCount = 0;
    t.SevenDraw = 0;
}

bool ComputerMayDraw(const Table& t) {
    return t.ComputerTurnDraws < kMostDrawsPerTurn && t.NextDraw != 0;
}

bool ComputerDraw(Table& t) {
    t.ComputerHasDrawn = true;
    if (t.ComputerTurnDraws >= kMostDrawsPerTurn) return false;
    if (!DrawCard(t, Side::Computer)) return false;
    ++t.ComputerTurnDraws;
    t.ui.Label2 += "Τράβηξα φύλλο. ";
    return true;
}

void ComputerPass(Table& t) {
    t.ComputerHasDrawn = false;
    t.ui.Label3 = "Πάσο";
    t.ui.Label3Visible = true;
    t.ui.Label2 += "Πάσο";
    t.PlayersTurn = true;
    assignDecimal(t.ui.poslab1, t.ComputerCount);
}

void ComputerLay(Table& t, int id, TCardSuit suit) {
    t.ComputerHasDrawn = false;
    CardSlot& card = t.Cards[id];
    if (card.Value == 1) NameAceSuit(t, id, suit);
    std::string& line = t.ui.Label2;
    if (card.Value == 7) {
        ++t.SevenCount;
        t.SevenDraw = 2 * t.SevenCount;
        line += "Τράβα ";
        appendDecimal(line, t.SevenDraw);
        line += " φύλλα!!!";
    }
    PushPile(t, card.Suit, card.Value);
    switch (card.Value) {
    case 1:
        line += "Αλλάζω σε, ";
        line += suitWords(suit).messageLine;
        line += ".";
        break;
    case 11:
        line += "Ρίχνω Βαλέ";
        break;
    case 12:
        line += "Ρίχνω Ντάμα";
        break;
    case 13:
        line += "Ρίχνω Ρήγα";
        break;
    default:
        line += "Ρίχνω ";
        appendDecimal(line, card.Value);
        line += ".";
    }
    card.Visible = false;
    t.TopCard = id;
    if (card.Value != 8) t.PlayersTurn = true;
    if (t.ComputerCount == 2 && card.Value != 8) {
        t.ui.Label3 = "Κάρτα μία!";
        t.ui.Label3Visible = true;
    }
    RemoveFromComputerHand(t, id);
    assignDecimal(t.ui.poslab1, t.ComputerCount);
    RefillEmptyDeck(t);
    if (t.ComputerCount == 0) EndRoundComputerOut(t);
}
