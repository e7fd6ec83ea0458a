#include "speech/AnnouncerTexts.h"

#include "cardctl/CardAccessible.h"
#include "table/ComputerTurn.h"

#include <QRegularExpression>

namespace {

QString whoseTurn(const Table& t) {
    return t.PlayersTurn ? QStringLiteral("Παίζεις.") : QStringLiteral("Παίζει ο Υπολογιστής.");
}

} // namespace

QString spokenFace(const CardSlot& card) {
    return spokenCard(ctFront, card.Suit, card.Value);
}

QString spokenFaceAfterVerb(const CardSlot& card) {
    QString face = spokenFace(card);
    // Only the masculine names change after a verb.
    for (const char* name : {"Άσσος", "Βαλές", "Ρήγας"}) {
        const QString word = QString::fromUtf8(name);
        if (face.startsWith(word)) return face.replace(word.size() - 1, 1, QString());
    }
    return face;
}

QString spokenTop(const Table& t) {
    if (t.TopCard < 1 || t.TopCard > kCardCount) return {};
    return spokenFace(t.Cards[std::size_t(t.TopCard)]);
}

QString spokenComputerMove(const QString& line, const Table& t) {
    QString said = line;
    static const QRegularExpression draws(QStringLiteral("(?:Τράβηξα φύλλο\\. ){2,}"));
    for (QRegularExpressionMatch m = draws.match(said); m.hasMatch(); m = draws.match(said)) {
        const int count = int(m.capturedLength() / QStringLiteral("Τράβηξα φύλλο. ").size());
        said.replace(m.capturedStart(), m.capturedLength(),
                     QStringLiteral("Τράβηξα %1 φύλλα. ").arg(count));
    }
    said.replace(QStringLiteral("!!!"), QStringLiteral("!!! "));
    said.replace(QStringLiteral("Αλλάζω σε, "), QStringLiteral("Αλλάζω σε "));
    if (t.TopCard >= 1 && t.TopCard <= kCardCount) {
        const CardSlot& top = t.Cards[std::size_t(t.TopCard)];
        static const QRegularExpression lay(QStringLiteral("Ρίχνω (?:\\d+\\.|Βαλέ|Ντάμα|Ρήγα)$"));
        said.replace(lay, QStringLiteral("Ρίχνω ") + spokenFaceAfterVerb(top) + QLatin1Char('.'));
        if (top.Value == 1 && said.contains(QStringLiteral("Αλλάζω σε ")))
            said.replace(QStringLiteral("Αλλάζω σε "), QStringLiteral("Ρίχνω Άσσο. Αλλάζω σε "));
    }
    said = said.trimmed();
    if (said.endsWith(QStringLiteral("Πάσο"))) said += QLatin1Char('.');
    return said;
}

QString spokenDeal(const Table& t) {
    return QStringLiteral("Μοίρασμα. Πάνω στο σωρό %1. %2").arg(spokenTop(t), whoseTurn(t));
}

QString spokenTable(const Table& t) {
    const QString limit = QStringLiteral("όριο %1.").arg(t.GameLimit);
    if (!t.GameActive) {
        QString text = QStringLiteral("Δεν παίζεται παιχνίδι.");
        if (!t.ui.namlab.empty())
            text += QStringLiteral(" Σκορ: %1 %2, Υπολογιστής %3,")
                        .arg(QString::fromStdString(t.PlayerName))
                        .arg(t.PlayerScore)
                        .arg(t.ComputerScore);
        return text + QLatin1Char(' ') + limit;
    }
    QString text = QStringLiteral("Πάνω στο σωρό %1").arg(spokenTop(t));
    // An Ace shows the suit it asks for; said in words, there is no doubt.
    if (t.Cards[std::size_t(t.TopCard)].Value == 1)
        text += QStringLiteral(", ζητά ") +
                QString::fromUtf8(suitWord(t.Cards[std::size_t(t.TopCard)].Suit));
    text += QStringLiteral(". ") + whoseTurn(t);
    if (t.SevenDraw > 0 && t.PlayersTurn)
        text += QStringLiteral(" Τράβα %1 φύλλα.").arg(t.SevenDraw);
    text += QStringLiteral(" Έχεις %1, ο Υπολογιστής %2. Σκορ: %3 %4, Υπολογιστής %5, ")
                .arg(t.PlayerCount == 1 ? QStringLiteral("1 φύλλο")
                                        : QStringLiteral("%1 φύλλα").arg(t.PlayerCount))
                .arg(t.ComputerCount)
                .arg(QString::fromStdString(t.PlayerName))
                .arg(t.PlayerScore)
                .arg(t.ComputerScore);
    return text + limit;
}
