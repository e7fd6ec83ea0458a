/*
 * Scores a finished round, then ends the game or deals the next one. The cards left in the losing
 * hand are added to that side's own score, and the side whose score exceeds GameLimit loses.
 * Captions and score variables are separate state, so the order in which they are updated matters
 * to the boxes shown.
 */
#include "RoundEnd.h"

#include "Decimal.h"
#include "Deck.h"
#include "Layout.h"
#include "Prompts.h"
#include "Roster.h"

#include <cstdint>
#include <string>

// Hands are 1-based, so entry 0 is skipped and a count of 0 gives 0. An Ace, a 7 and a King give 1
// + 7 + 10 = 18.
std::int64_t handPoints(const Table& t, const std::array<std::uint8_t, kCardCount + 1>& hand,
                        int count) {
    std::int64_t points = 0;
    for (int i = 1; i <= count; ++i)
        points += cardPoints(t.Cards[hand[i]].Value);
    return points;
}

namespace {

// The first lines of every score box; the winner's message reads the score
// captions, the next-round message the score variables.
std::string scoreLines(const Table& t, std::string_view personScore,
                       std::string_view computerScore) {
    std::string text = "Σκορ:\n";
    text += t.PlayerName;
    text += ": ";
    text += personScore;
    text += "\n";
    text += kComputerName;
    text += ": ";
    text += computerScore;
    text += "\n";
    return text;
}

void endGame(Table& t, std::string_view winner, bool playerWon) {
    std::string text = scoreLines(t, t.ui.sc1lab, t.ui.sc2lab);
    text += "Και νικητής ανακυρήσεται ";
    text += winner;
    text += " !!!";
    // The result is counted before the winner is announced, so that the shell
    // can save it while the box is still open: a program killed then keeps it.
    (playerWon ? t.PlayerGames : t.ComputerGames) += 1;
    RecordResult(t, playerWon);
    t.prompts->showMessage(text);
    t.GameActive = false;
    assignDecimal(t.ui.Labplg, t.PlayerGames);
    assignDecimal(t.ui.Labcomg, t.ComputerGames);
    t.ui.Timer1Enabled = false;
    t.ui.Button1 = "Αρχή";
    t.ui.Label2 = kStartPrompt;
    t.ui.passbVisible = false;
}

} // namespace

int cardPoints(int value) {
    return value <= 9 ? value : 10;
}

void EndRoundPersonOut(Table& t) {
    t.ui.Labelst.clear();
    t.ui.Timer1Enabled = false;
    ShowComputerHand(t, true);
    ++t.RoundsPlayed;
    t.ComputerScore += handPoints(t, t.ComputerHand, t.ComputerCount);
    // Strictly above: with a limit of 100, a total of 100 plays on and 101 ends the game.
    if (t.ComputerScore > t.GameLimit) {
        // endGame builds its text from the captions, so the new total must be here first or the
        // box would show the old one.
        assignDecimal(t.ui.sc2lab, t.ComputerScore);
        endGame(t, t.ArticleLetter + " " + t.PlayerName, true);
    } else {
        NextRound(t);
    }
    assignDecimal(t.ui.sc2lab, t.ComputerScore);
}

void EndRoundComputerOut(Table& t) {
    ++t.RoundsPlayed;
    t.PlayerScore += handPoints(t, t.PlayerHand, t.PlayerCount);
    if (t.PlayerScore > t.GameLimit) {
        assignDecimal(t.ui.sc1lab, t.PlayerScore);
        endGame(t, "ο Υπολογιστής", false);
    } else {
        NextRound(t);
    }
    // After NextRound this caption catches up only once its box is closed and the new cards are
    // dealt.
    assignDecimal(t.ui.sc1lab, t.PlayerScore);
}

void NextRound(Table& t) {
    std::string personScore, computerScore;
    assignDecimal(personScore, t.PlayerScore);
    assignDecimal(computerScore, t.ComputerScore);
    std::string text = scoreLines(t, personScore, computerScore);
    text +=
        t.ArticleLetter == "ο" ? "Ετοιμος για τον επόμενο γύρο;" : "Ετοιμη για τον επόμενο γύρο;";
    t.prompts->showMessage(text);
    t.PlayerStarts = !t.PlayerStarts;
    DealRound(t);
    t.ui.Timer1Enabled = true;
    // Cleared so that a chain still owed when the round ended does not carry over.
    t.SevenCount = 0;
    t.SevenDraw = 0;
    t.ComputerTurnDraws = 0;
}

bool ChangeGameLimit(Table& t, int limit) {
    // Equality refuses too: a score of 100 blocks a limit of 100, and GameLimit keeps its value.
    if (t.PlayerScore >= limit || t.ComputerScore >= limit) {
        t.prompts->showMessage(
            "Δεν γίνεται να αλλαχτεί το όριο αν κάποιος παίκτης το έχει ήδη περάσει.");
        return false;
    }
    t.GameLimit = limit;
    return true;
}
