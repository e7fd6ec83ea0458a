// pl.dat's names are in Windows-1253. The program converts them with a table
// of its own; these cases hold it to the converter Qt ships, character by
// character, so that no name reads or writes differently from before.
#include "storage/SettingsCodec.h"

#include <QtCore5Compat/QTextCodec>
#include <gtest/gtest.h>

namespace {

QTextCodec& qtCodec() {
    QTextCodec* codec = QTextCodec::codecForName("windows-1253");
    EXPECT_NE(codec, nullptr);
    return *codec;
}

std::optional<QString> qtDecode(const QByteArray& bytes) {
    QTextCodec::ConverterState state;
    QString text = qtCodec().toUnicode(bytes.data(), int(bytes.size()), &state);
    if (state.invalidChars > 0 || text.contains(QChar::ReplacementCharacter)) return std::nullopt;
    return text;
}

std::optional<QByteArray> qtEncode(const QString& text) {
    QTextCodec::ConverterState state;
    QByteArray bytes = qtCodec().fromUnicode(text.data(), int(text.size()), &state);
    if (state.invalidChars > 0) return std::nullopt;
    const auto back = qtDecode(bytes);
    if (!back || *back != text) return std::nullopt;
    return bytes;
}

} // namespace

TEST(Windows1253, EveryByteReadsAsQtsConverterReadsIt) {
    for (int b = 0; b < 256; ++b) {
        const QByteArray bytes(1, char(b));
        EXPECT_EQ(fromWindows1253(bytes), qtDecode(bytes)) << "byte " << b;
    }
}

TEST(Windows1253, EveryCharacterWritesAsQtsConverterWritesIt) {
    for (int c = 0; c < 0x10000; ++c) {
        if (c >= 0xD800 && c < 0xE000) continue; // halves of pairs, never alone in a name
        const QString text{QChar(char16_t(c))};
        EXPECT_EQ(toWindows1253(text), qtEncode(text)) << "U+" << std::hex << c;
    }
}

TEST(Windows1253, AGreekNameGoesThereAndBack) {
    const QString name = QStringLiteral("Γιώργος Ευαγγέλου-Ψ ΐΰ");
    const auto bytes = toWindows1253(name);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(*bytes, qtEncode(name));
    EXPECT_EQ(fromWindows1253(*bytes), name);
    // A character from outside the code page is refused, not replaced.
    EXPECT_FALSE(toWindows1253(QStringLiteral("Ελένη ё")));
}
