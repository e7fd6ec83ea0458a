// The help page as the ear takes it: a piece at a time, each a sentence, a
// heading or a row of a table, never cut where the window wraps a line; a
// sign that is no word said in the words of its title; offsets that lead
// back to the page.
#include "dialogs/HelpReading.h"

#include <QTextDocument>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// In UTF-8, for a failure that can be read.
std::vector<std::string> piecesOf(const HelpReading& reading) {
    std::vector<std::string> pieces;
    for (int at = 0; at < reading.length();) {
        const auto [start, end] = reading.pieceAround(at);
        EXPECT_EQ(start, at);
        EXPECT_GT(end, start);
        pieces.push_back(reading.text().mid(start, end - start).toStdString());
        at = end;
    }
    return pieces;
}

struct PiecesCase {
    const char* what;
    const char* html;
    std::vector<const char*> pieces;
};

const PiecesCase kPieces[] = {
    {"sentences of a paragraph, after a heading",
     "<h2>Τίτλος</h2><p>Πρώτη πρόταση. Δεύτερη πρόταση! Τρίτη;</p>",
     {"Τίτλος\n", "Πρώτη πρόταση. ", "Δεύτερη πρόταση! ", "Τρίτη;"}},
    {"a line the window would wrap is no end",
     "<p>Μια πρόταση\nπου συνεχίζεται στη γραμμή. Άλλη.</p>",
     {"Μια πρόταση που συνεχίζεται στη γραμμή. ", "Άλλη."}},
    {"abbreviations end nothing, a file's name at a sentence's end does",
     "<p>Λέει, π.χ. «Ρήγας κούπα», κ.ο.κ., ό,τι δει. Είναι στο pl.dat. Όταν τελειώσει.</p>",
     {"Λέει, π.χ. «Ρήγας κούπα», κ.ο.κ., ό,τι δει. ", "Είναι στο pl.dat. ", "Όταν τελειώσει."}},
    {"a quote or a bracket closed after the stop, and a small letter after it",
     "<p>Το λέει («Λάθος στο αρχείο.») και ξεκινά. Αυτό («Κάρτα μία!») το λέει. ή και όχι.</p>",
     {"Το λέει («Λάθος στο αρχείο.») και ξεκινά. ", "Αυτό («Κάρτα μία!») το λέει. ή και όχι."}},
    {"a quote that opens a sentence",
     "<p>Πρώτη. «Δεύτερη» λέει.</p>",
     {"Πρώτη. ", "«Δεύτερη» λέει."}},
    {"a row of a table read whole, key then what it does",
     "<table><tr><th>F1</th><td>ανοίγει. Και η δεύτερη.</td></tr>"
     "<tr><th>Esc</th><td>κλείνει.</td></tr></table><p>Μετά.</p>",
     {"F1: ανοίγει. Και η δεύτερη.\n", "Esc: κλείνει.\n\n", "Μετά."}},
    {"a sign said in the words of its title, once for all its formats",
     "<table><tr><th><span title=\"Αριστερό ή δεξί βέλος\">← <b>→</b></span></th>"
     "<td>το προηγούμενο.</td></tr></table>"
     "<p><a href=\"#a\">Ένα</a><span title=\",\"> ·</span> <a href=\"#b\">Δύο</a></p>",
     {"Αριστερό ή δεξί βέλος: το προηγούμενο.\n\n", "Ένα, Δύο"}},
    {"a blank paragraph joins the piece before",
     "<p>Πρώτη.</p><p>&nbsp;</p><p>Δεύτερη.</p>",
     {"Πρώτη.\n\u00a0\n", "Δεύτερη."}},
};

class HelpPieces : public ::testing::TestWithParam<PiecesCase> {};

TEST_P(HelpPieces, AreSentencesHeadingsAndRows) {
    QTextDocument page;
    page.setHtml(QString::fromUtf8(GetParam().html));
    const HelpReading reading(page);
    EXPECT_EQ(piecesOf(reading),
              std::vector<std::string>(GetParam().pieces.begin(), GetParam().pieces.end()));
}

INSTANTIATE_TEST_SUITE_P(Cases, HelpPieces, ::testing::ValuesIn(kPieces),
                         [](const auto& info) { return std::to_string(info.index); });

// Offsets of the ear and of the page lead to each other, through words
// that stand for a sign too.
TEST(HelpReading, OffsetsLeadBothWaysAndTheArrowsGoAPieceAtATime) {
    QTextDocument page;
    page.setHtml(QString::fromUtf8(
        "<p>Με το <span title=\"δεξί βέλος\">→</span> ανοίγει. Με το Enter διαλέγετε.</p>"
        "<h2>Πλήκτρα</h2>"));
    const HelpReading reading(page);
    EXPECT_EQ(reading.text(),
              QString::fromUtf8("Με το δεξί βέλος ανοίγει. Με το Enter διαλέγετε.\nΠλήκτρα"));
    const QString shown = page.toPlainText();
    const int arrow = int(shown.indexOf(QChar(0x2192)));
    const int words = int(reading.text().indexOf(QStringLiteral("δεξί")));
    EXPECT_EQ(reading.spokenAt(arrow), words);
    EXPECT_EQ(reading.pageAt(words), arrow);
    EXPECT_EQ(reading.pageAt(words + 5), arrow) << "inside the words, the sign";
    const int after = int(shown.indexOf(QStringLiteral(" ανοίγει")));
    EXPECT_EQ(reading.pageAt(reading.spokenAt(after)), after);
    EXPECT_EQ(reading.spokenAt(after), int(reading.text().indexOf(QStringLiteral(" ανοίγει"))));
    const int end = page.characterCount() - 1;
    EXPECT_EQ(reading.spokenAt(end), reading.length());
    EXPECT_EQ(reading.pageAt(reading.length()), end);

    // From anywhere in a piece to the start of the next, and back to the
    // start of the one before; at either end the caret stays.
    const int second = int(shown.indexOf(QStringLiteral("Με το Enter")));
    const int heading = int(shown.indexOf(QStringLiteral("Πλήκτρα")));
    EXPECT_EQ(reading.nextPiece(0, true), second);
    EXPECT_EQ(reading.nextPiece(arrow, true), second);
    EXPECT_EQ(reading.nextPiece(second + 3, true), heading);
    EXPECT_EQ(reading.nextPiece(heading, true), heading);
    EXPECT_EQ(reading.nextPiece(heading, false), second);
    EXPECT_EQ(reading.nextPiece(second, false), 0);
    EXPECT_EQ(reading.nextPiece(0, false), 0);
}

} // namespace
