/*
 * Puts Qt's own dialogs and menus into Greek. One translator looks texts up in a fixed table; the
 * other class installs it and, on top, Qt's Greek catalogue if one can be loaded. A text the
 * catalogue lacks falls through to the table, and one missing there too stays as Qt wrote it. The
 * application is held by reference and must outlive the object that installed the translators.
 */
#include "app/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <cstring>

namespace {

// Context and source together are the key, so "&Undo" needs one row for QLineEdit and another for
// QWidgetTextControl. The & in the Greek text marks the shortcut letter.
struct Text {
    const char* context;
    const char* source;
    const char* greek;
};

// Qt's source texts exactly as Qt writes them, & marks included. "OK" stays
// as it is: the game's own boxes have always said "OK".
constexpr Text kTexts[] = {
    {"QColorDialog", "Select Color", "Επιλογή χρώματος"},
    {"QColorDialog", "&Basic colors", "&Βασικά χρώματα"},
    {"QColorDialog", "&Custom colors", "&Δικά σας χρώματα"},
    {"QColorDialog", "&Add to Custom Colors", "&Προσθήκη στα δικά σας χρώματα"},
    {"QColorDialog", "&Pick Screen Color", "Χρώμα από την &οθόνη"},
    {"QColorDialog", "Hu&e:", "Απόχ&ρωση:"},
    {"QColorDialog", "&Sat:", "&Κορεσμός:"},
    {"QColorDialog", "&Val:", "&Φωτεινότητα:"},
    {"QColorDialog", "&Red:", "Κόκκ&ινο:"},
    {"QColorDialog", "&Green:", "Πρά&σινο:"},
    {"QColorDialog", "Bl&ue:", "Μπ&λε:"},
    {"QColorDialog", "A&lpha channel:", "Διαφάνεια (&άλφα):"},
    {"QColorDialog", "&HTML:", "&HTML:"},
    {"QColorDialog", "Cursor at %1, %2\nPress ESC to cancel",
     "Δείκτης στο %1, %2\nΠατήστε Esc για ακύρωση"},
    {"QPlatformTheme", "Cancel", "Άκυρο"},
    {"QPlatformTheme", "Close", "Κλείσιμο"},
    {"QPlatformTheme", "&Yes", "&Ναι"},
    {"QPlatformTheme", "&No", "Ό&χι"},
    {"QLineEdit", "&Undo", "&Αναίρεση"},
    {"QLineEdit", "&Redo", "Ακύρωση α&ναίρεσης"},
    {"QLineEdit", "Cu&t", "Απο&κοπή"},
    {"QLineEdit", "&Copy", "Αντι&γραφή"},
    {"QLineEdit", "&Paste", "&Επικόλληση"},
    {"QLineEdit", "Delete", "Διαγραφή"},
    {"QLineEdit", "Select All", "Επιλογή όλων"},
    {"QWidgetTextControl", "&Undo", "&Αναίρεση"},
    {"QWidgetTextControl", "&Redo", "Ακύρωση α&ναίρεσης"},
    {"QWidgetTextControl", "Cu&t", "Απο&κοπή"},
    {"QWidgetTextControl", "&Copy", "Αντι&γραφή"},
    {"QWidgetTextControl", "Copy &Link Location", "Αντιγραφή &διεύθυνσης συνδέσμου"},
    {"QWidgetTextControl", "&Paste", "&Επικόλληση"},
    {"QWidgetTextControl", "Delete", "Διαγραφή"},
    {"QWidgetTextControl", "Select All", "Επιλογή όλων"},
};

} // namespace

// The match is exact: "&Copy" in QLineEdit is found, "Copy" is not. The null string returned for a
// miss makes Qt ask the next translator; an empty string that is not null would count as a
// translation and show nothing.
QString GreekQtTexts::translate(const char* context, const char* sourceText,
                                const char* /*disambiguation*/, int /*n*/) const {
    if (!context || !sourceText) return {};
    for (const Text& text : kTexts)
        if (std::strcmp(text.context, context) == 0 && std::strcmp(text.source, sourceText) == 0)
            return QString::fromUtf8(text.greek);
    return {};
}

QtTranslations::QtTranslations(QCoreApplication& app)
    : QtTranslations(app, QLibraryInfo::path(QLibraryInfo::TranslationsPath)) {}

QtTranslations::QtTranslations(QCoreApplication& app, const QString& qtDirectory)
    : app_(app), fallback_(std::make_unique<GreekQtTexts>()) {
    // The translator installed last is asked first: Qt's own catalogue,
    // when there is one, speaks before the fallback.
    app_.installTranslator(fallback_.get());
    // load() tries qtbase_el_GR first and then shorter names such as qtbase_el. If none is found,
    // the translator is deleted on leaving the constructor and qtCatalogue_ stays null.
    auto catalogue = std::make_unique<QTranslator>();
    if (catalogue->load(QLocale(QLocale::Greek, QLocale::Greece), QStringLiteral("qtbase"),
                        QStringLiteral("_"), qtDirectory)) {
        app_.installTranslator(catalogue.get());
        // Moving the pointer does not move the translator, so the address handed to the
        // application stays valid.
        qtCatalogue_ = std::move(catalogue);
    }
}

// The application holds plain pointers to both, so they are taken out while they still exist, in
// the reverse of the order they were installed.
QtTranslations::~QtTranslations() {
    if (qtCatalogue_) app_.removeTranslator(qtCatalogue_.get());
    app_.removeTranslator(fallback_.get());
}
