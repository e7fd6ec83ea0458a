/*
 * Turns the program's argument list into one CommandLine value: an error text, an answer to print,
 * or a choice of folder. The function prints nothing, opens no file and does not end the program;
 * acting on the result is left to the caller. Its checks run in a fixed order, and the first of
 * them to settle the matter returns, so a parse failure comes before help, help before version,
 * and the folder options are looked at last. The help text is built from the same option objects
 * that the parser is given.
 */
#include "app/CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <algorithm>

namespace {

// Qt's own help text says "Usage:" and "Options:" in English; ours is Greek
// from its first word, with the options in the order given.
QString helpText(const QString& program, const QString& description,
                 const QList<QCommandLineOption>& options) {
    // The left column is built in full before any line is put out, because its widest entry sets
    // where the descriptions start.
    QStringList names;
    for (const QCommandLineOption& option : options) {
        QStringList spelled;
        for (const QString& name : option.names())
            spelled << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
        QString line = spelled.join(QStringLiteral(", "));
        if (!option.valueName().isEmpty()) line += QStringLiteral(" <") + option.valueName() + '>';
        names << line;
    }
    // With the four options below, "--data-dir <φάκελος>" is the widest at 20 characters, so each
    // name is padded to 22 and, after the indent of 2, every description starts 24 characters in.
    qsizetype width = 0;
    for (const QString& name : names)
        width = std::max(width, name.size());
    // Both values go into one arg() call: in chained calls, a "%2" inside the program's path would
    // itself be replaced.
    QString text =
        QStringLiteral("Χρήση: %1 [επιλογές]\n%2\n\nΕπιλογές:\n").arg(program, description);
    for (qsizetype i = 0; i < options.size(); ++i)
        text += QStringLiteral("  ") + names[i].leftJustified(width + 2) +
                options[i].description() + QLatin1Char('\n');
    return text;
}

} // namespace

CommandLine readCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    const QString description = QStringLiteral("Λιόρκα: παιχνίδι τράπουλας με τον υπολογιστή.");
    parser.setApplicationDescription(description);
    // Our own help and version options, so that their descriptions are Greek too.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Δείχνει αυτή τη βοήθεια."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Δείχνει την έκδοση του προγράμματος."));
    const QCommandLineOption dataDir(
        QStringLiteral("data-dir"),
        QStringLiteral("Κρατά το αρχείο στατιστικών pl.dat στον φάκελο <φάκελος>, που "
                       "δημιουργείται αν λείπει."),
        QStringLiteral("φάκελος"));
    const QCommandLineOption userData(
        QStringLiteral("user-data"),
        QStringLiteral("Κρατά το αρχείο στατιστικών pl.dat στον φάκελο δεδομένων του χρήστη "
                       "(~/.local/share/liorka/)."));
    // A new option must be added here and to the list given to helpText(), or it would be accepted
    // but missing from the help.
    parser.addOptions({help, version, dataDir, userData});

    CommandLine out;
    // parse() only reports failure, where process() would print Qt's own message and end the
    // program.
    if (!parser.parse(arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        // The dashes are put back by length, since the parser returns bare names: "x" is shown as
        // "-x", "colour" as "--colour". Only the first unknown option is named.
        out.error = unknown.isEmpty()
                        ? QStringLiteral("Λείπει ο φάκελος μετά το --data-dir.")
                        : QStringLiteral("Άγνωστη επιλογή: %1. Δείτε: liorka --help")
                              .arg(unknown.first().size() == 1 ? "-" + unknown.first()
                                                               : "--" + unknown.first());
        return out;
    }
    // Help wins over --version, stray arguments and clashing folder options given along with it.
    if (parser.isSet(help)) {
        // The statuses a script may test, as the manual page lists them.
        const QString program =
            arguments.isEmpty() ? QCoreApplication::applicationName() : arguments.first();
        out.answer = helpText(program, description, {help, version, dataDir, userData}) +
                     QStringLiteral("\nΚωδικοί εξόδου:\n"
                                    "  0  Κανονικός τερματισμός.\n"
                                    "  1  Τα στατιστικά δεν αποθηκεύτηκαν στο κλείσιμο, ή λείπουν "
                                    "οι τράπουλες.\n"
                                    "  2  Η γραμμή εντολών ή ο φάκελος του pl.dat δεν μπορεί να "
                                    "χρησιμοποιηθεί.\n");
        return out;
    }
    if (parser.isSet(version)) {
        out.answer = QCoreApplication::applicationName() + QLatin1Char(' ') +
                     QCoreApplication::applicationVersion() + QLatin1Char('\n');
        return out;
    }
    if (!parser.positionalArguments().isEmpty()) {
        out.error = QStringLiteral("Περιττό όρισμα: %1. Δείτε: liorka --help")
                        .arg(parser.positionalArguments().first());
        return out;
    }
    if (parser.isSet(dataDir) && parser.isSet(userData)) {
        out.error = QStringLiteral("Δώστε μόνο ένα από τα --data-dir και --user-data.");
        return out;
    }
    if (parser.isSet(dataDir)) {
        // The folder kind is set before the value is checked, so it reads Given even when an error
        // follows; error has to be looked at first.
        out.folder = CommandLine::Folder::Given;
        out.givenFolder = parser.value(dataDir);
        // "--data-dir=" parses without failure and yields an empty value, so it is caught here.
        if (out.givenFolder.isEmpty())
            out.error = QStringLiteral("Λείπει ο φάκελος μετά το --data-dir.");
        // Bytes that are no UTF-8 come out of the decoding as replacement
        // characters: written back, they would name another folder, with a
        // fresh pl.dat and the player's statistics left unseen.
        else if (out.givenFolder.contains(QChar::ReplacementCharacter))
            out.error = QStringLiteral(
                "Ο φάκελος μετά το --data-dir δεν είναι γραμμένος σε UTF-8 και δεν μπορεί να "
                "χρησιμοποιηθεί.");
    } else if (parser.isSet(userData)) {
        out.folder = CommandLine::Folder::PerUser;
    }
    // With neither folder option, folder keeps the value it was constructed with.
    return out;
}
