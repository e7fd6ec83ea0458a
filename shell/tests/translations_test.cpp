// Qt's own windows in Greek: the colour dialog as the table opens it, its
// swatches as a screen reader hears them, and the translators leaving again
// with their owner.
#include "dialogs/ColourChooser.h"
#include "MainWindowFixture.h"
#include "app/Translations.h"

#include <QAccessible>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QTimer>

namespace {

// The translator is asked directly, without being installed. An empty answer is how it declines,
// so that Qt goes on to another translator or to the source text. Context and source must both
// match exactly.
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
    // A missing context must be declined too, not read as a match for any context.
    EXPECT_EQ(texts.translate(nullptr, "Cancel"), QString());
}

class GreekColourDialogTest : public MainWindowTest {};

TEST_F(GreekColourDialogTest, OpensInGreekAtTheTablesColour) {
    // The number holds blue, green and red from high to low, so 0x00405060 is red 0x60, green 0x50
    // and blue 0x40, as expected of the dialog below.
    t().TableColor = 0x00405060; // as read from pl.dat
    window->render();
    showWindow();
    struct Seen {
        QString title, cancel, ok;
        QStringList labels;
        QColor colour;
    } seen;
    {
        // The block sets how long the translators live: they are removed at its closing brace,
        // before the last check of this test.
        const QtTranslations translations(*QCoreApplication::instance());
        // Set before the click, because colormClick does not return until the dialog closes. The
        // timer fires inside the dialog's own event loop, reads what is needed into seen and then
        // closes it.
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
            // Leaves by cancelling, so the table must keep its colour, which is checked at the
            // end.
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
    // Compares the raw number, so even a harmless-looking conversion to QColor and back would show
    // if it altered the value.
    EXPECT_EQ(t().TableColor, 0x00405060);

    // Gone with their owner: nothing else in the process turns Greek.
    EXPECT_EQ(QColorDialog().windowTitle(), QStringLiteral("Select Color"));
}

TEST(ColourWords, NamesColoursAsAListenerKnowsThem) {
    // Shades come in steps: blue at 255 is plain, at 127 dark, and (170, 170, 255) light. Grey has
    // no hue and is told by lightness alone, 128 plain and 200 light.
    const struct {
        QColor colour;
        const char* words;
    } cases[] = {
        {QColor(0, 0, 0), "μαύρο"},
        {QColor(255, 255, 255), "άσπρο"},
        {QColor(128, 128, 128), "γκρι"},
        {QColor(200, 200, 200), "ανοιχτό γκρι"},
        {QColor(255, 0, 0), "κόκκινο"},
        {QColor(0, 128, 0), "σκούρο πράσινο"},
        {QColor(0, 0, 255), "μπλε"},
        {QColor(0, 0, 127), "σκούρο μπλε"},
        {QColor(255, 255, 0), "κίτρινο"},
        {QColor(255, 170, 0), "πορτοκαλί"},
        {QColor(170, 170, 255), "ανοιχτό μπλε"},
        {QColor(255, 0, 255), "φούξια"},
        {QColor(85, 0, 255), "μωβ"},
        {QColor(0, 255, 255), "κυανό"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(colourWords(c.colour), QString::fromUtf8(c.words))
            << c.colour.name().toStdString();
}

TEST_F(GreekColourDialogTest, TheArrowsTellTheReaderEachSwatch) {
    window->chooseColor = [this](const QColor& initial) {
        return askTableColour(initial, window.get());
    };
    showWindow();
    // The defaults are values the checks below refuse, so a key after which no swatch has the
    // focus fails there instead of passing unseen.
    struct Step {
        QString name;
        bool focused = false;
        int index = -1;
    };
    std::vector<Step> steps;
    int lists = 0, items = 0;
    QTimer::singleShot(0, window.get(), [&] {
        auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        QWidget* basic = nullptr;
        // The swatch grids are Qt's private widgets, so they are found by their accessible role,
        // List. The first one found is taken as the basic colours.
        for (QWidget* child : dialog->findChildren<QWidget*>()) {
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(child);
            if (!a || a->role() != QAccessible::List) continue;
            ++lists;
            items += a->childCount();
            if (!basic) basic = child;
        }
        ASSERT_TRUE(basic);
        // A widget has the focus only in an active window, so the dialog is activated before the
        // grid is given it.
        QApplication::setActiveWindow(dialog);
        basic->setFocus();
        ASSERT_TRUE(basic->hasFocus());
        for (Qt::Key key : {Qt::Key_Right, Qt::Key_Down, Qt::Key_Down}) {
            QTest::keyClick(basic, key);
            // Asked anew after each key, as a screen reader would, so the step records the state
            // that key left behind.
            QAccessibleInterface* list = QAccessible::queryAccessibleInterface(basic);
            QAccessibleInterface* focus = list->focusChild();
            Step step;
            if (focus) {
                step.name = focus->text(QAccessible::Name);
                step.focused = focus->state().focused;
                step.index = list->indexOfChild(focus);
            }
            steps.push_back(step);
        }
        dialog->reject();
    });
    window->colormClick();
    // Checked after the dialog has closed, from what the timer's code counted: 48 basic swatches
    // and 16 of the person's own.
    EXPECT_EQ(lists, 2); // the basic colours and the person's own
    EXPECT_EQ(items, 48 + 16);
    ASSERT_EQ(steps.size(), 3u);
    // The swatches go column by column: a step down is the next one.
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(steps[i].focused);
        ASSERT_GE(steps[i].index, 0);
        // The swatch's index in the list is also its index in standardColor, so the name must be
        // the words for that very colour.
        EXPECT_EQ(steps[i].name, colourWords(QColorDialog::standardColor(steps[i].index)));
        // The first step, made by the right arrow, has none before it to compare with; the two
        // down arrows must each add exactly 1.
        if (i > 0) {
            EXPECT_EQ(steps[i].index, steps[i - 1].index + 1);
        }
    }
}

// With a folder that does not exist no catalogue can load. The text is then asked through the
// application, not the object, which proves that the fallback is installed by itself.
TEST(QtTranslations, WithoutQtsCatalogueTheFallbackSpeaks) {
    const QtTranslations translations(*QCoreApplication::instance(),
                                      QStringLiteral("/nonexistent/translations"));
    EXPECT_FALSE(translations.qtCatalogue());
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Άκυρο"));
}

} // namespace
