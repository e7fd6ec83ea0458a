#include "storage/PlayerNames.h"

#include "storage/SettingsCodec.h"
#include "table/Table.h"

#include <QChar>
#include <QList>

QString normalisedName(const QString& typed) {
    // The same name typed with a combining accent or a precomposed letter
    // must be the same player, and only the precomposed form fits the file.
    return typed.normalized(QString::NormalizationForm_C);
}

QString nameRefusal(const QString& name) {
    const QList<uint> codePoints = name.toUcs4();
    for (uint c : codePoints) {
        if (QChar::category(char32_t(c)) == QChar::Other_Control)
            return QStringLiteral("Το όνομα δεν επιτρέπεται να περιέχει χαρακτήρες ελέγχου, "
                                  "όπως στηλοθέτη ή αλλαγή γραμμής.");
    }
    for (uint c : codePoints) {
        const char32_t one = char32_t(c);
        const QString character = QString::fromUcs4(&one, 1);
        if (!toWindows1253(character))
            return QStringLiteral("Το όνομα δεν μπορεί να αποθηκευτεί, γιατί περιέχει τον "
                                  "χαρακτήρα «%1». Γράψτε το με ελληνικά ή λατινικά γράμματα.")
                .arg(character);
    }
    if (name == QString::fromUtf8(kComputerName))
        return QStringLiteral("Το όνομα «%1» ανήκει στον αντίπαλό σας, τον υπολογιστή. "
                              "Δώστε ένα άλλο όνομα.")
            .arg(name);
    return {};
}
