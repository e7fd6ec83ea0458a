/*
 * Builds the spoken sentences from the table, keeping nothing between calls except two compiled
 * patterns. Card names come from cardName(), in the case the sentence needs, and the larger texts
 * are put together from spokenTop(), whoseTurn() and the face functions. Only spokenComputerMove()
 * starts from an existing line, which it rewrites step by step; the others read the table afresh.
 */
#include "speech/AnnouncerTexts.h"

#include "cardctl/CardWords.h"
#include "table/Layout.h"

#include <QRegularExpression>

namespace {

QString whoseTurn(const Table& t) {
    return t.PlayersTurn ? QStringLiteral("Παίζεις.") : QStringLiteral("Παίζει ο Υπολογιστής.");
}

} // namespace

QString spokenFace(const CardSlot& card) {
    return QString::fromStdString(cardName(card.Suit, card.Value));
}

QString spokenFaceAfterVerb(const CardSlot& card) {
    return QString::fromStdString(cardName(card.Suit, card.Value, GreekCase::Accusative));
}

QString spokenTop(const Table& t) {
    // Card ids run from 1 to kCardCount; any other top card gives an empty string instead of an
    // index out of range.
    if (t.TopCard < 1 || t.TopCard > kCardCount) return {};
    return spokenFace(t.Cards[std::size_t(t.TopCard)]);
}

QString spokenComputerMove(const QString& line, const Table& t) {
    QString said = line;
    // Two or more draws in a row, each with its trailing space; a single draw keeps its own words.
    static const QRegularExpression draws(QStringLiteral("(?:Τράβηξα φύλλο\\. ){2,}"));
    // Matched again after each replacement, since the positions have shifted. The loop ends
    // because the counted wording no longer fits the pattern.
    for (QRegularExpressionMatch m = draws.match(said); m.hasMatch(); m = draws.match(said)) {
        // The run is whole repeats of one 15-character phrase, so its length gives the count: 45 /
        // 15 = 3 draws.
        const int count = int(m.capturedLength() / QStringLiteral("Τράβηξα φύλλο. ").size());
        said.replace(m.capturedStart(), m.capturedLength(),
                     QStringLiteral("Τράβηξα %1 φύλλα. ").arg(count));
    }
    said.replace(QStringLiteral("!!!"), QStringLiteral("!!! "));
    // An 8 keeps the turn: said, since the line names nobody to play next.
    const bool playsAgain = line.endsWith(QStringLiteral("Ρίχνω 8.")) && t.GameActive &&
                            !t.PlayersTurn && t.ComputerCount > 0;
    if (t.TopCard >= 1 && t.TopCard <= kCardCount) {
        const CardSlot& top = t.Cards[std::size_t(t.TopCard)];
        // Anchored at the end of the line: only the last card laid is the top card, so an earlier
        // "Ρίχνω 8." must not be given that card's suit. The picture cards come without a full
        // stop, and the replacement adds one.
        static const QRegularExpression lay(QStringLiteral("Ρίχνω (?:\\d+\\.|Βαλέ|Ντάμα|Ρήγα)$"));
        said.replace(lay, QStringLiteral("Ρίχνω ") + spokenFaceAfterVerb(top) + QLatin1Char('.'));
        // The message line keeps its own word for the suit ("Κούπες"); the
        // ear hears the one every spoken text uses.
        if (top.Value == 1)
            said.replace(QStringLiteral("Αλλάζω σε, ") +
                             QString::fromStdString(std::string(suitWords(top.Suit).messageLine)),
                         QStringLiteral("Ρίχνω Άσο. Αλλάζω σε ") +
                             QString::fromStdString(suitName(top.Suit)));
    }
    // Catches a change of suit that the Ace case above did not rewrite; only the comma goes.
    said.replace(QStringLiteral("Αλλάζω σε, "), QStringLiteral("Αλλάζω σε "));
    // Trimmed before the test for "Πάσο", which a trailing space would defeat.
    said = said.trimmed();
    if (said.endsWith(QStringLiteral("Πάσο"))) said += QLatin1Char('.');
    if (playsAgain) said += QStringLiteral(" Παίζω ξανά.");
    return said;
}

QString spokenDeal(const Table& t) {
    return QStringLiteral("Μοίρασμα. Πάνω στο σωρό %1. %2").arg(spokenTop(t), whoseTurn(t));
}

QString spokenTable(const Table& t) {
    const QString limit = QStringLiteral("όριο %1.").arg(t.GameLimit);
    if (!t.GameActive) {
        QString text = QStringLiteral("Δεν παίζεται παιχνίδι.");
        // With no name on the score label the scores are left out, and only the game limit
        // follows.
        if (!t.ui.namlab.empty())
            text += QStringLiteral(" Σκορ: %1 %2, Υπολογιστής %3,")
                        .arg(QString::fromStdString(t.PlayerName))
                        .arg(t.PlayerScore)
                        .arg(t.ComputerScore);
        return text + QLatin1Char(' ') + limit;
    }
    QString text = QStringLiteral("Πάνω στο σωρό %1").arg(spokenTop(t));
    // A laid Ace wears the suit it asks for while on the pile; said in
    // words, it is the Ace of its own suit asking for that one.
    const CardSlot& top = t.Cards[std::size_t(t.TopCard)];
    if (top.Value == 1) {
        // An Ace with no own suit recorded is named by the suit it shows. One of spades asking for
        // hearts is spoken with both suits.
        const TCardSuit own = t.AceOwnSuit[std::size_t(t.TopCard)].value_or(top.Suit);
        text = QStringLiteral("Πάνω στο σωρό %1, ζητά %2")
                   .arg(QString::fromStdString(cardName(own, 1)),
                        QString::fromStdString(suitName(top.Suit)));
    }
    text += QStringLiteral(". ") + whoseTurn(t);
    // The cards owed for 7s are mentioned only when it is the person who has to draw them.
    if (t.SevenDraw > 0 && t.PlayersTurn)
        text += QStringLiteral(" Τράβα %1 φύλλα.").arg(t.SevenDraw);
    text += QStringLiteral(" Έχεις %1, ο Υπολογιστής %2. Σκορ: %3 %4, Υπολογιστής %5, ")
                .arg(t.PlayerCount == 1 ? QStringLiteral("1 φύλλο")
                                        : QStringLiteral("%1 φύλλα").arg(t.PlayerCount))
                .arg(t.ComputerCount)
                .arg(QString::fromStdString(t.PlayerName))
                .arg(t.PlayerScore)
                .arg(t.ComputerScore);
    // The sentence so far ends in a comma and a space; limit completes it and brings the full
    // stop.
    return text + limit;
}

QString spokenHand(const Table& t) {
    if (!t.GameActive) return QStringLiteral("Δεν παίζεται παιχνίδι.");
    // The row is taken in screen order, so that place + 1 is the position counted from the left,
    // starting at 1.
    const std::vector<int> row = personsRowOnScreen(t);
    QStringList fitting, all;
    for (std::size_t place = 0; place < row.size(); ++place) {
        const QString face = spokenFace(t.Cards[std::size_t(row[place])]);
        all << face;
        if (mayLay(t, Side::Person, row[place]))
            fitting << QStringLiteral("%1, θέση %2").arg(face).arg(place + 1);
    }
    QString text;
    if (fitting.isEmpty())
        text = QStringLiteral("Δεν ταιριάζει κανένα.");
    else
        text =
            (fitting.size() == 1 ? QStringLiteral("Ταιριάζει: ") : QStringLiteral("Ταιριάζουν: ")) +
            fitting.join(QStringLiteral(". ")) + QLatin1Char('.');
    return text + QStringLiteral(" Στο χέρι: ") + all.join(QStringLiteral(", ")) + QLatin1Char('.');
}

// Announcer::afterRender() recognises a hint by its first word, "Συμβουλή", and adds the full stop
// itself, so both ends of this text must stay in step with it.
QString hintText(const Table& t, const SeatMove& move) {
    QString text = QStringLiteral("Συμβουλή: ");
    switch (move.kind) {
    case MoveKind::Lay: {
        const CardSlot& card = t.Cards[move.card];
        text += QStringLiteral("ρίξε ") + spokenFaceAfterVerb(card);
        // With the Ace as the last card in hand, no suit to change to is suggested.
        if (card.Value == 1 && t.PlayerCount > 1)
            text += QStringLiteral(" και άλλαξε σε ") + QString::fromStdString(suitName(move.suit));
        break;
    }
    case MoveKind::Draw:
        text += QStringLiteral("τράβηξε φύλλο");
        break;
    case MoveKind::PayChain:
        text += QStringLiteral("τράβηξε τα φύλλα");
        break;
    case MoveKind::Pass:
        text += QStringLiteral("Πάσο");
        break;
    }
    return text;
}
