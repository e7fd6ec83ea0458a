// Qt's own windows in Greek: the colour dialog as the table opens it, and
// the translators leaving again with their owner.
#include "MainWindowFixture.h"
#include "Translations.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QTimer>

namespace {

TEST(GreekQtTexts, TranslatesQtsOwnTextsAndLeavesTheRest) {
    const GreekQtTexts texts;
    const struct {
        const char* context;
        const char* source;
        const char* greek; // empty: left to Qt
    } cases[] = {
        {"QColorDialog", "Select Color", "Επιλογή χρώματος"},
        {"QColorDialog", "&Basic colors", "&Βασικά χρώματα"},
        {"QPlatformTheme", "Cancel", "Άκυρο"},
        {"QLineEdit", "&Paste", "&Επικόλληση"},
        // The game's boxes have always said "OK".
        {"QPlatformTheme", "OK", ""},
        // Same words, another context: not ours to say.
        {"QFileDialog", "Cancel", ""},
        {"QColorDialog", "Select colour", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(texts.translate(c.context, c.source), QString::fromUtf8(c.greek)) << c.source;
    EXPECT_EQ(texts.translate(nullptr, "Cancel"), QString());
}

class GreekColourDialogTest : public MainWindowTest {};

TEST_F(GreekColourDialogTest, OpensInGreekAtTheTablesColour) {
    t().TableColor = 0x00405060; // as read from pl.dat
    window->render();
    showWindow();
    struct Seen {
        QString title, cancel, ok;
        QStringList labels;
        QColor colour;
    } seen;
    {
        const QtTranslations translations(*QCoreApplication::instance());
        QTimer::singleShot(0, window.get(), [&] {
            auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
            ASSERT_TRUE(dialog);
            seen.title = dialog->windowTitle();
            seen.colour = dialog->currentColor();
            auto* buttons = dialog->findChild<QDialogButtonBox*>();
            ASSERT_TRUE(buttons);
            seen.cancel = buttons->button(QDialogButtonBox::Cancel)->text();
            seen.ok = buttons->button(QDialogButtonBox::Ok)->text();
            for (const QLabel* label : dialog->findChildren<QLabel*>())
                seen.labels << label->text();
            dialog->reject();
        });
        window->colormClick();
    }
    EXPECT_EQ(seen.title, QStringLiteral("Επιλογή χρώματος"));
    EXPECT_EQ(seen.colour, QColor(0x60, 0x50, 0x40));
    EXPECT_EQ(seen.cancel, QStringLiteral("Άκυρο"));
    EXPECT_EQ(seen.ok, QStringLiteral("OK"));
    EXPECT_TRUE(seen.labels.contains(QStringLiteral("&Βασικά χρώματα")));
    EXPECT_TRUE(seen.labels.contains(QStringLiteral("Κόκκ&ινο:")));
    EXPECT_EQ(t().TableColor, 0x00405060);

    // Gone with their owner: nothing else in the process turns Greek.
    EXPECT_EQ(QColorDialog().windowTitle(), QStringLiteral("Select Color"));
}

TEST(QtTranslations, WithoutQtsCatalogueTheFallbackSpeaks) {
    const QtTranslations translations(*QCoreApplication::instance(),
                                      QStringLiteral("/nonexistent/translations"));
    EXPECT_FALSE(translations.qtCatalogue());
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Άκυρο"));
}

} // namespace
