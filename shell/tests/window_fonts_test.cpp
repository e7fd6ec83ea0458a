// The window's typefaces: asking for the first installed family alone must
// give the very font that the whole list of wishes gives.
#include "common/WindowFonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <gtest/gtest.h>

namespace {

// One with small letters, so that its capitals name it otherwise.
QString anInstalledFamily() {
    for (const QString& listed : QFontDatabase::families()) {
        // Qt adds the foundry in brackets when several supply one family, so "Helvetica [Adobe]"
        // is cut to "Helvetica".
        const QString family = listed.section(QStringLiteral(" ["), 0, 0);
        // A name equal to its own capitals would make the "named in other letters" case ask for
        // the same spelling twice and prove nothing about case.
        if (family != family.toUpper()) return family;
    }
    return {};
}

// What Qt makes of a font: the face, its size and weight.
struct Seen {
    QString family;
    int pixels;
    bool bold;
    // Compares all three members, so a different face, size or weight each fails the match.
    bool operator==(const Seen&) const = default;
};

// QFontInfo reports the font Qt resolved, not the one requested, so two QFonts with different
// family lists compare equal when both end at the same face.
Seen seen(const QFont& font) {
    const QFontInfo info(font);
    return {info.family(), info.pixelSize(), info.bold()};
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Seen;
// a failure then reads like "Arial 13 bold".
void PrintTo(const Seen& s, std::ostream* out) {
    *out << s.family.toStdString() << ' ' << s.pixels << (s.bold ? " bold" : "");
}

// A match ignores case but returns the wish in its own spelling; when nothing matches, the list
// comes back whole and in order.
TEST(WindowFonts, TheFirstInstalledFamilyStandsAloneAndNothingElseChanges) {
    const QString here = anInstalledFamily();
    ASSERT_FALSE(here.isEmpty());
    const QString absent = QStringLiteral("No Such Family 7f3a");
    const struct {
        const char* what;
        QStringList wished;
        QStringList asked;
    } cases[] = {
        {"installed first", {here, absent}, {here}},
        {"missing ones ahead", {absent, QStringLiteral("Absent Too"), here}, {here}},
        {"named in other letters", {absent, here.toUpper()}, {here.toUpper()}},
        {"nothing installed: every wish kept",
         {absent, QStringLiteral("Absent Too")},
         {absent, QStringLiteral("Absent Too")}},
        {"a family is not a name's beginning",
         {here.left(here.size() - 1), absent},
         {here.left(here.size() - 1), absent}},
    };
    // Joining with a bar checks number, order and spelling in one comparison.
    for (const auto& c : cases)
        EXPECT_EQ(installedFamily(c.wished).join(u'|').toStdString(),
                  c.asked.join(u'|').toStdString())
            << c.what;
}

TEST(WindowFonts, EachTypefaceIsTheFontItsWholeListWouldGive) {
    const QStringList arial = {QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                               QStringLiteral("DejaVu Sans")};
    const QStringList msSans = {QStringLiteral("MS Sans Serif"),
                                QStringLiteral("Microsoft Sans Serif"),
                                QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")};
    // Leaves the choice among the families to Qt's own matching, as the reference for the
    // shortened request.
    const auto wholeList = [](const QStringList& families, int pixels, bool bold) {
        QFont font;
        font.setFamilies(families);
        font.setPixelSize(pixels);
        font.setBold(bold);
        return font;
    };
    for (const bool bold : {false, true})
        for (const int pixels : {11, 13, 24}) {
            EXPECT_EQ(seen(arialGreek(pixels, bold)), seen(wholeList(arial, pixels, bold)));
            EXPECT_EQ(seen(msSansSerif(pixels, bold)), seen(wholeList(msSans, pixels, bold)));
        }
}

} // namespace
