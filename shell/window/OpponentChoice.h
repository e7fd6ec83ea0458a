#pragma once
// The choice of opponent ("Αντίπαλος" in the options menu, kept in the
// user's settings, not in pl.dat) and "Συμβουλή": the menu's items and the
// hint's words on the message line. The strong computer itself, which has
// no widget, is the Opponent this holds.
#include "session/Opponent.h"

#include <QObject>

class QAction;
class QActionGroup;
class QLabel;
class QMenu;

class OpponentChoice : public QObject {
    Q_OBJECT
public:
    // Adds the items to the options menu and reads the choice; message is
    // the line where the hint is shown.
    OpponentChoice(QMenu& menu, Table& table, QLabel& message, QObject* parent);

    bool strong() const;
    Opponent& player() { return player_; }
    // The timer's tick when the strong computer plays.
    void Timer1Timer() { player_.Timer1Timer(); }
    // Called in every render, before what happened is said: both sides'
    // clues learn from the table, and a hint stays on the message line while
    // the table stays as it is, unless a refusal holds the line (lineTaken).
    void rendered(bool lineTaken = false);
    // "Συμβουλή": asks the strong engine what it would do in the person's place.
    void hint() { player_.hint(); }
    // True while a search runs (tests wait on it).
    bool searching() const { return player_.searching(); }
    // The computer's own search runs: its turn is under way, not over. A
    // hint being searched leaves the table as it is.
    bool computerThinking() const { return player_.computerThinking(); }

    void learn() { player_.learn(); }
    const HandClues& computerClues() const { return player_.computerClues(); }
    const HandClues& personClues() const { return player_.personClues(); }
    // A kept game goes on with the opponent and the clues it had. The choice
    // saved for the next start stays as the person last made it.
    void resume(bool strongOpponent, const HandClues& computerClues, const HandClues& personClues);

signals:
    // The person chose an opponent in the menu: its name, "Δυνατός".
    void chosen(const QString& name);
    // The position the hint shown was for has gone: a move by either side,
    // or a new deal.
    void hintGone();

public:
    QAction* opponentNormal = nullptr;
    QAction* opponentStrong = nullptr;
    QAction* hintAction = nullptr;

private:
    void showHint(const SeatMove& move);

    Opponent player_;
    const Table& table_;
    QLabel& message_;
    QActionGroup* group_ = nullptr;
    bool hintStood_ = false;

public:
    SearchSettings& settings = player_.settings;
};
