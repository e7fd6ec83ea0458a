#pragma once
// Speaks what happens on the table without moving the focus: the computer's
// moves, the person's own moves confirmed, a refused lay and why, the deal,
// and the table on demand.
//
// Each announcement is told through a NoticeBar, so that a screen reader
// says it whatever has the focus; the texts on screen stay as they are.
#include <QObject>
#include <QString>
#include <cstdint>
#include <vector>

class NoticeBar;
class QWidget;
struct Table;
class QLabel;

class Announcer : public QObject {
    Q_OBJECT
public:
    // form: the window whose controls these are; the notifications live in it.
    Announcer(QWidget& form, const QLabel& Label2, const QLabel& Labelst, const QLabel& Label3,
              const Table& table);

    // Around a move of the person (a card or the deck clicked, 0 for "Πάσο"):
    // before the table moves, and after the window has rendered it. A move
    // refused in silence is told why, and the reason is returned so that
    // the window can show it too; empty otherwise.
    void personMoves(int cardId);
    QString personMoved();
    // The hint is spoken at the next render even when its words stand
    // already on the message line.
    void repeatHint() { repeatHint_ = true; }
    // After render(): announces what happened since the last call.
    void afterRender();
    // The table in one sentence, on demand.
    void sayTable();
    // The person's row, the cards that fit first, on demand.
    void sayHand();
    // Spoken now, also the same words again.
    void say(const QString& text);

    // The text of the last announcement, for tests and the log of a session.
    QString last() const { return last_; }

private:
    struct Seen {
        bool active = false;
        std::uint64_t deal = 0; // the faces as dealt: a new deal changes them
        std::vector<int> hand;  // the person's cards, by id
        int computerCount = 0;
        int topCard = 0;
        bool playersTurn = false;
        int sevenDraw = 0;
        QString message, notice, status;
    };
    Seen now() const;
    QString personsMove(const Seen& before, const Seen& after);
    QString refusal() const;

    QWidget& form_;
    const QLabel& message_; // Label2
    const QLabel& status_;  // Labelst
    const QLabel& notice_;  // Label3
    const Table& table_;
    Seen seen_;
    QString last_;
    NoticeBar* notices_ = nullptr; // a child of the window
    bool repeatHint_ = false;
    // The move of the person under way: the card, the table before it, and
    // how many renders it caused (more than one when a box was shown).
    bool personMoving_ = false;
    int clicked_ = 0;
    Seen beforeMove_;
    int rendersInMove_ = 0;
    int chainDrawn_ = 0; // cards the person has drawn for the running chain of 7s
};
