/*
 * Holds the program's keys as one constant array and makes every text about them from it. A
 * command is looked up with keyRow(), and keyText() and keyTooltip() turn its row into what a menu
 * or a button shows. For the help page, keysHelpList() writes all rows as an HTML table, and
 * withKeysHelpList() puts that table in place of the one the page came with. The two share the
 * opening and closing markers, so what one writes the other can find again.
 */
#include "keys/KeyTable.h"

#include <QStringList>
#include <array>

namespace {

using K = KeyCommand;

QKeySequence ctrl(int key) {
    return QKeySequence(QKeyCombination(Qt::ControlModifier, Qt::Key(key)));
}

// F1 first: a screen reader's listener finds the help's own key at once.
const std::array<KeyRow, 30> kRows{{
    {K::Help, QKeySequence(Qt::Key_F1), nullptr, "ανοίγει αυτή τη σελίδα.", false},
    {K::Along, {}, "← →", "το προηγούμενο ή το επόμενο φύλλο της σειράς σας.", false},
    {K::Ends, {}, "Home, End", "το πρώτο ή το τελευταίο φύλλο της σειράς σας.", false},
    {K::Up,
     {},
     "↑",
     "από τη σειρά σας στην τράπουλα (είναι πάνω από τη σειρά)· από το\n"
     "<span class=\"ui\">Πάσο</span> πίσω στη σειρά.",
     false},
    {K::Down,
     {},
     "↓",
     "από την τράπουλα πίσω στη σειρά σας· από τη σειρά στο\n"
     "<span class=\"ui\">Πάσο</span>, αφού τραβήξετε.",
     false},
    {K::Press, QKeySequence(Qt::Key_Enter), "Enter ή διάστημα",
     "ό,τι και ένα κλικ: ρίχνει το φύλλο, τραβά από την τράπουλα,\n"
     "πατά το <span class=\"ui\">Πάσο</span>.",
     false},
    // The move keys (keys/MoveKeys.h), read by keyboard play itself.
    {K::Draw, QKeySequence(Qt::Key_D), "Δ (D)",
     "τραβά φύλλο από την τράπουλα, από όπου κι αν είστε· το πλαίσιο πηγαίνει στο\n"
     "φύλλο που τραβήξατε.",
     false},
    {K::Pass, QKeySequence(Qt::Key_P), "Π (P)",
     "πάσο. Πριν τραβήξετε δεν γίνεται, και το ακούτε χωρίς παράθυρο.", false},
    {K::NextFitting, QKeySequence(Qt::Key_N), "Ν (N), Shift+Ν",
     "το επόμενο ή το προηγούμενο φύλλο σας που ταιριάζει· αν δεν ταιριάζει\n"
     "κανένα, το ακούτε, μαζί με το τι μένει: να τραβήξετε ή να πάτε πάσο.",
     false},
    {K::Buttons,
     {},
     "Tab, Shift+Tab",
     "από κουμπί σε κουμπί· μετά το <span class=\"ui\">Πάσο</span>\nέρχεται το τραπέζι.",
     false},
    {K::PressButton, {}, "Enter σε κουμπί", "πατά το κουμπί.", false},
    {K::Menu, QKeySequence(QKeyCombination(Qt::ShiftModifier, Qt::Key_F10)),
     "Πλήκτρο μενού ή Shift+F10", "ανοίγει το μενού <span class=\"ui\">Επιλογές</span>.", false},
    {K::Leave, QKeySequence(Qt::Key_Escape), "Esc",
     "όπως το <span class=\"ui\">Έξοδος</span>: αν παίζεται παιχνίδι, ρωτά πρώτα.", false},
    {K::Hint, QKeySequence(Qt::Key_H), nullptr,
     "η <span class=\"ui\">Συμβουλή</span>: τι θα έπαιζε ο δυνατός υπολογιστής στη θέση σας.",
     false},
    {K::SayTable, QKeySequence(Qt::Key_T), nullptr,
     "λέει όλο το τραπέζι με μια ανάσα: το πάνω φύλλο του σωρού, ποιος παίζει,\n"
     "πόσα φύλλα έχει ο καθένας, το σκορ και το όριο.",
     false},
    {K::SayHand, QKeySequence(Qt::Key_X), nullptr,
     "λέει τα φύλλα της σειράς σας χωρίς να μετακινήσει το πλαίσιο: πρώτα όσα ταιριάζουν\n"
     "με το πάνω φύλλο του σωρού, το καθένα με τη θέση του («Ταιριάζει: Ντάμα κούπα, θέση 3.»),\n"
     "και μετά όλα με τη σειρά, από αριστερά («Στο χέρι: …»).",
     false},
    {K::StartOrEnd, QKeySequence(Qt::Key_F2), nullptr,
     "όπως το <span class=\"ui\">Αρχή</span>, ή το <span class=\"ui\">Τέλος</span> στη διάρκεια\n"
     "ενός παιχνιδιού.",
     true},
    {K::About, QKeySequence(QKeyCombination(Qt::ShiftModifier, Qt::Key_F1)), nullptr,
     "όπως το <span class=\"ui\">About</span>.", true},
    {K::Backs, ctrl(Qt::Key_D), nullptr, "η <span class=\"ui\">Επιλογή τράπουλας</span>.", true},
    {K::Limit50, ctrl(Qt::Key_1), nullptr, "<span class=\"ui\">Όριο παιχνιδιού</span> 50.", true},
    {K::Limit100, ctrl(Qt::Key_2), nullptr, "<span class=\"ui\">Όριο παιχνιδιού</span> 100.", true},
    {K::Limit150, ctrl(Qt::Key_3), nullptr, "<span class=\"ui\">Όριο παιχνιδιού</span> 150.", true},
    {K::Limit200, ctrl(Qt::Key_4), nullptr, "<span class=\"ui\">Όριο παιχνιδιού</span> 200.", true},
    {K::Statistics, ctrl(Qt::Key_S), nullptr, "τα <span class=\"ui\">Στατιστικά</span>.", true},
    {K::Colour, ctrl(Qt::Key_K), nullptr, "το <span class=\"ui\">Χρώμα</span> του τραπεζιού.",
     true},
    {K::Motion, ctrl(Qt::Key_M), nullptr,
     "η <span class=\"ui\">Κίνηση καρτών</span>: ανάβει ή σβήνει.", true},
    {K::Sounds, ctrl(Qt::Key_J), nullptr, "οι <span class=\"ui\">Ήχοι</span>: ανάβουν ή σβήνουν.",
     true},
    {K::NewPlayer, ctrl(Qt::Key_N), nullptr, "<span class=\"ui\">Νέος παίκτης</span>.", true},
    {K::OpponentNormal, ctrl(Qt::Key_8), nullptr,
     "<span class=\"ui\">Αντίπαλος</span>: ο <span class=\"ui\">Κανονικός</span>.", true},
    {K::OpponentStrong, ctrl(Qt::Key_9), nullptr,
     "<span class=\"ui\">Αντίπαλος</span>: ο <span class=\"ui\">Δυνατός</span>.", true},
}};

} // namespace

// The span looks into the constant array without copying it, so the array's order is the order a
// caller sees.
std::span<const KeyRow> keyTable() {
    return kRows;
}

// A plain search, first match wins, so a command should have one row. The assertion is there only
// in debug builds; in a release build a command without a row gets the first one, Help.
const KeyRow& keyRow(KeyCommand command) {
    for (const KeyRow& row : kRows)
        if (row.command == command) return row;
    Q_ASSERT_X(false, "keyRow", "every command has a row");
    return kRows.front();
}

// The written form goes before the key itself: Draw gives "Δ (D)", while Statistics has none and
// gives its key, Ctrl+S. The literals hold Greek and arrows, so they are read as UTF-8.
QString keyText(const KeyRow& row) {
    if (row.written) return QString::fromUtf8(row.written);
    return row.key.toString(QKeySequence::NativeText);
}

QString keyText(KeyCommand command) {
    return keyText(keyRow(command));
}

// Here the key goes before the written form, the reverse of keyText(), to keep a tooltip short:
// Draw gives "D", not "Δ (D)". A row without a key, such as Down, falls back on its written sign.
// One command gets the singular label, several the plural.
QString keyTooltip(std::initializer_list<KeyCommand> commands) {
    QStringList keys;
    for (const KeyCommand command : commands) {
        const KeyRow& row = keyRow(command);
        keys << (row.key.isEmpty() ? keyText(row) : row.key.toString(QKeySequence::NativeText));
    }
    return (keys.size() == 1 ? QStringLiteral("Πλήκτρο: ") : QStringLiteral("Πλήκτρα: ")) +
           keys.join(QStringLiteral(", "));
}

namespace {

// Keys the page writes as signs, in words for the ear (the page gives them
// as the sign's title, which a screen reader is told instead of the sign).
const char* heardKey(KeyCommand command) {
    // Null means the key's text can be read as it stands, and keysHelpList() then adds no title. A
    // new row written in signs needs a case here too.
    switch (command) {
    case K::Along:
        return "Αριστερό ή δεξί βέλος";
    case K::Up:
        return "Πάνω βέλος";
    case K::Down:
        return "Κάτω βέλος";
    default:
        return nullptr;
    }
}

// The tag is left open on purpose: keysHelpList() goes on with its attributes, and the search in
// withKeysHelpList() matches whatever attributes the page's own table has.
const QString kTableOpening = QStringLiteral("<table class=\"keys\"");
const QString kTableClosing = QStringLiteral("</table>");

} // namespace

QString keysHelpList() {
    QStringList rows;
    for (const KeyRow& row : kRows) {
        // The key's text is plain and is escaped before the span is put round it; escaping
        // afterwards would show the span's tags as text. The description goes in unescaped, since
        // it may hold markup.
        QString key = keyText(row).toHtmlEscaped();
        if (const char* heard = heardKey(row.command))
            key = QStringLiteral("<span title=\"%1\">%2</span>").arg(QString::fromUtf8(heard), key);
        // Both texts are filled in by one arg() call, so a percent sign and digit inside the first
        // could not be taken for the place of the second.
        rows << QStringLiteral("<tr><th>%1</th><td>%2</td></tr>")
                    .arg(key, QString::fromUtf8(row.does));
    }
    return kTableOpening + QStringLiteral(" cellspacing=\"0\" cellpadding=\"3\">\n") +
           rows.join(QLatin1Char('\n')) + QLatin1Char('\n') + kTableClosing;
}

// The new block begins and ends with the same markers as the old one, so doing this again on the
// result gives the same page.
QString withKeysHelpList(const QString& page) {
    const qsizetype from = page.indexOf(kTableOpening);
    if (from < 0) return page;
    // Searching from the opening marker passes over tables that end before it. The first closing
    // tag found ends the block, so the keys' table must not hold another table.
    const qsizetype to = page.indexOf(kTableClosing, from);
    if (to < 0) return page;
    QString made = page;
    // The length counts the closing tag's own 8 characters: with from 100 and to 500, 408
    // characters are replaced. Without them a second closing tag would be left behind.
    return made.replace(from, to + kTableClosing.size() - from, keysHelpList());
}
