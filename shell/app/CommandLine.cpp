/*
 * Turns the arguments into one result: a text to print, an error sentence, or the choice of folder
 * for pl.dat. It prints nothing and touches no folder, so it can run both before the application
 * object exists and again at start-up. The checks run in a fixed order and the first that applies
 * returns: an unknown option wins over --help, and --help wins over a superfluous argument.
 */
#include "app/CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>

CommandLine readCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Λιόρκα: παιχνίδι τράπουλας με τον υπολογιστή."));
    // Our own help and version options, so that their descriptions are Greek too.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Δείχνει αυτή τη βοήθεια."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Δείχνει την έκδοση του προγράμματος."));
    // The last argument, the name of the value, is what makes this option take one; the other
    // three are plain switches.
    const QCommandLineOption dataDir(
        QStringLiteral("data-dir"),
        QStringLiteral("Κρατά το αρχείο στατιστικών pl.dat στον φάκελο <φάκελος>, που "
                       "δημιουργείται αν λείπει."),
        QStringLiteral("φάκελος"));
    const QCommandLineOption userData(
        QStringLiteral("user-data"),
        QStringLiteral("Κρατά το αρχείο στατιστικών pl.dat στον φάκελο δεδομένων του χρήστη "
                       "(~/.local/share/liorka/)."));
    parser.addOptions({help, version, dataDir, userData});

    CommandLine out;
    // parse() only reports failure, whereas process() would print a message and end the program by
    // itself.
    if (!parser.parse(arguments)) {
        // Qt gives the unknown names without their dashes, which are put back by length: x is
        // shown as -x and foo as --foo. Only the first one is named.
        const QStringList unknown = parser.unknownOptionNames();
        out.error = unknown.isEmpty()
                        ? QStringLiteral("Λείπει ο φάκελος μετά το --data-dir.")
                        : QStringLiteral("Άγνωστη επιλογή: %1. Δείτε: liorka --help")
                              .arg(unknown.first().size() == 1 ? "-" + unknown.first()
                                                               : "--" + unknown.first());
        return out;
    }
    if (parser.isSet(help)) {
        // The statuses a script may test, as the manual page lists them.
        out.answer = parser.helpText() +
                     QStringLiteral("\nΚωδικοί εξόδου:\n"
                                    "  0  Κανονικός τερματισμός.\n"
                                    "  1  Τα στατιστικά δεν αποθηκεύτηκαν στο κλείσιμο, ή λείπουν "
                                    "οι τράπουλες.\n"
                                    "  2  Η γραμμή εντολών ή ο φάκελος του pl.dat δεν μπορεί να "
                                    "χρησιμοποιηθεί.\n");
        // Read before the application object exists, Qt cannot name the program.
        if (!QCoreApplication::instance() && !arguments.isEmpty())
            out.answer.replace(QLatin1String("<executable_name>"), arguments.first());
        return out;
    }
    // Name and version are static properties of QCoreApplication, so they have to be set before
    // this runs, even when no application object exists yet.
    if (parser.isSet(version)) {
        out.answer = QCoreApplication::applicationName() + QLatin1Char(' ') +
                     QCoreApplication::applicationVersion() + QLatin1Char('\n');
        return out;
    }
    // The parser skips the program name, so a single stray word is enough to get here.
    if (!parser.positionalArguments().isEmpty()) {
        out.error = QStringLiteral("Περιττό όρισμα: %1. Δείτε: liorka --help")
                        .arg(parser.positionalArguments().first());
        return out;
    }
    if (parser.isSet(dataDir) && parser.isSet(userData)) {
        out.error = QStringLiteral("Δώστε μόνο ένα από τα --data-dir και --user-data.");
        return out;
    }
    // Given twice, the option's last value counts. "--data-dir=" is accepted by the parser with an
    // empty value, which is caught here. The folder kind is already Given by then, so callers must
    // look at error before they use the folder.
    if (parser.isSet(dataDir)) {
        out.folder = CommandLine::Folder::Given;
        out.givenFolder = parser.value(dataDir);
        if (out.givenFolder.isEmpty())
            out.error = QStringLiteral("Λείπει ο φάκελος μετά το --data-dir.");
    } else if (parser.isSet(userData)) {
        out.folder = CommandLine::Folder::PerUser;
    }
    // With neither option the folder keeps its default, Current, and both texts stay empty.
    return out;
}
