/*
 * Turns what changed on the table into Greek sentences and hands them to a notice bar. After a
 * render, afterRender() takes a snapshot with now(), compares it with the previous one in seen_,
 * and speaks the first kind of change that applies: a deal, the end of a game, the person's move,
 * the computer's move or a hint. personMoves() and personMoved() must bracket a move of the
 * person: between them renders are counted and described as the person's, and afterwards an
 * unchanged table leads to refusal() for the reason.
 */
#include "speech/Announcer.h"

#include "cardctl/CardWords.h"
#include "speech/AnnouncerTexts.h"
#include "speech/NoticeBar.h"
#include "table/CardSets.h"

#include <QLabel>
#include <algorithm>

// seen_ is filled by now() in the initializer list, which works only because the labels and the
// table are declared before it in the class.
Announcer::Announcer(QWidget& form, const QLabel& Label2, const QLabel& Labelst,
                     const QLabel& Label3, const Table& table)
    : QObject(&form), form_(form), message_(Label2), status_(Labelst), notice_(Label3),
      table_(table), seen_(now()) {
    notices_ = new NoticeBar(form, 3, QStringLiteral("Ανακοινώσεις"));
}

Announcer::Seen Announcer::now() const {
    const Table& t = table_;
    Seen s;
    s.active = t.GameActive;
    s.deal = dealtFaces(t);
    for (int i = 1; i <= t.PlayerCount; ++i)
        s.hand.push_back(t.PlayerHand[std::size_t(i)]);
    // Sorted because refusal() searches the hand with binary_search and personsMove() uses
    // set_difference; both need ordered ranges.
    std::sort(s.hand.begin(), s.hand.end());
    s.computerCount = t.ComputerCount;
    s.topCard = t.TopCard;
    s.playersTurn = t.PlayersTurn;
    s.sevenDraw = t.SevenDraw;
    s.message = message_.text();
    // A hidden notice counts as empty, so old text left in the label is not spoken.
    if (notice_.isVisibleTo(&form_)) s.notice = notice_.text();
    s.status = status_.text();
    return s;
}

void Announcer::personMoves(int cardId) {
    personMoving_ = true;
    clicked_ = cardId;
    beforeMove_ = now();
    rendersInMove_ = 0;
}

QString Announcer::personMoved() {
    if (!personMoving_) return {};
    personMoving_ = false;
    // One render means no box was shown: a move that changed nothing was
    // refused in silence, and the person is told why.
    if (rendersInMove_ > 1) return {};
    const Seen after = now();
    // If the hand, top card, turn or deal differs, the move took effect and there is no refusal to
    // explain.
    if (after.hand != beforeMove_.hand || after.topCard != beforeMove_.topCard ||
        after.playersTurn != beforeMove_.playersTurn || after.deal != beforeMove_.deal)
        return {};
    const QString why = refusal();
    if (!why.isEmpty()) say(why);
    return why;
}

QString Announcer::refusal() const {
    const Table& t = table_;
    // Besides ending the cases without a reason, this keeps clicked_ a valid index into Cards
    // below; "Πάσο" comes in as 0 and stops here.
    if (!t.GameActive || clicked_ < 1 || clicked_ > kCardCount) return {};
    const bool inHand =
        std::binary_search(beforeMove_.hand.begin(), beforeMove_.hand.end(), clicked_);
    if (!inHand && clicked_ != t.NextDraw) return {};
    if (!t.PlayersTurn) return QStringLiteral("Περίμενε, παίζει ο Υπολογιστής.");
    // What remains here is the deck's next card clicked on the person's own turn, with nothing
    // changed by it.
    if (!inHand) return QStringLiteral("Τράβηξες ήδη. Ρίξε φύλλο ή πάσο.");
    const CardSlot& card = t.Cards[std::size_t(clicked_)];
    if (card.Value == 1 && t.Cards[std::size_t(t.TopCard)].Value == 1)
        return QStringLiteral("Άσος δεν πέφτει πάνω σε Άσο.");
    return QStringLiteral("%1 δεν ταιριάζει με %2.")
        .arg(spokenFace(card), spokenFaceAfterVerb(t.Cards[std::size_t(t.TopCard)]));
}

QString Announcer::personsMove(const Seen& before, const Seen& after) {
    const Table& t = table_;
    QStringList parts;
    std::vector<int> drawn, laid;
    // Cards only in the new hand were drawn, cards only in the old one were laid: {3, 9, 20}
    // becoming {3, 20} gives laid = {9}.
    std::set_difference(after.hand.begin(), after.hand.end(), before.hand.begin(),
                        before.hand.end(), std::back_inserter(drawn));
    std::set_difference(before.hand.begin(), before.hand.end(), after.hand.begin(),
                        after.hand.end(), std::back_inserter(laid));
    for (int id : drawn)
        parts << QStringLiteral("Τράβηξες %1.").arg(spokenFaceAfterVerb(t.Cards[std::size_t(id)]));
    // The total has to outlive this call, since a chain may be paid over several renders. If
    // sevenDraw goes 2, 1, 0 with one card each time, the first render says 1 more is to be drawn
    // and the second says both 2 were, then the count starts again.
    if (!drawn.empty() && before.sevenDraw > 0) {
        chainDrawn_ += int(drawn.size());
        if (after.sevenDraw > 0) {
            parts << QStringLiteral("Τράβα ακόμη %1.").arg(after.sevenDraw);
        } else {
            parts << QStringLiteral("Τράβηξες και τα %1 φύλλα.").arg(chainDrawn_);
            chainDrawn_ = 0;
        }
    }
    // A card that left the hand is named only if it now lies on top of the pile.
    if (!laid.empty() && after.topCard == laid.back()) {
        const CardSlot& card = t.Cards[std::size_t(after.topCard)];
        if (card.Value == 1)
            parts << QStringLiteral("Έριξες Άσο. Αλλάζεις σε %1.")
                         .arg(QString::fromStdString(suitName(card.Suit)));
        else
            parts << QStringLiteral("Έριξες %1.").arg(spokenFaceAfterVerb(card));
        // An 8 keeps the turn; every other lay is followed by whose turn it is.
        if (card.Value == 8 && after.playersTurn && t.GameActive && !after.hand.empty())
            parts << QStringLiteral("Παίζεις ξανά.");
    }
    // The turn went over with no card moved either way, which is how a pass shows in the
    // snapshots.
    if (drawn.empty() && laid.empty() && before.playersTurn && !after.playersTurn)
        parts << QStringLiteral("Πάσο.");
    return parts.join(QLatin1Char(' '));
}

void Announcer::afterRender() {
    if (personMoving_) ++rendersInMove_;
    const Seen before = seen_;
    const Seen after = now();
    // Stored before any branch runs, so a change that is not spoken now is not taken for a new one
    // at the next render.
    seen_ = after;
    const Table& t = table_;
    QStringList parts;
    const bool statusNew = after.status != before.status && !after.status.isEmpty();

    // Tested first, because a new deal also changes the hands and the top card and would otherwise
    // be read as a move.
    if (after.active && (after.deal != before.deal || !before.active)) {
        chainDrawn_ = 0;
        parts << spokenDeal(t);
    } else if (!after.active && before.active) {
        parts << after.message;
    } else if (after.active) {
        const bool tableMoved = after.hand != before.hand || after.topCard != before.topCard ||
                                after.computerCount != before.computerCount ||
                                after.playersTurn != before.playersTurn;
        if (personMoving_) {
            parts << personsMove(before, after);
            if (statusNew) parts << after.status;
        } else if (tableMoved && !after.message.isEmpty()) {
            const QString move = spokenComputerMove(after.message, t);
            parts << move;
            // The notice is left out when the move's sentence already contains it, so it is not
            // heard twice.
            if (!after.notice.isEmpty() && !move.contains(after.notice)) parts << after.notice;
            if (statusNew) parts << after.status;
        } else if ((repeatHint_ || after.message != before.message) &&
                   after.message.startsWith(QStringLiteral("Συμβουλή"))) {
            // The hint text has no full stop of its own; see hintText().
            parts << after.message + QLatin1Char('.');
        }
    }
    // The request holds for one render, even if another branch was spoken instead of the hint.
    repeatHint_ = false;
    // The helpers may return empty strings; dropping them avoids stray spaces and an announcement
    // without words.
    parts.removeAll(QString());
    if (!parts.isEmpty()) say(parts.join(QLatin1Char(' ')));
}

void Announcer::sayTable() {
    say(spokenTable(table_));
}

void Announcer::sayHand() {
    say(spokenHand(table_));
}

void Announcer::say(const QString& text) {
    last_ = text;
    notices_->tell(text);
}
