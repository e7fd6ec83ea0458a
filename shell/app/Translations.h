#pragma once
// Qt's own windows and menus (the colour dialog, the buttons of its boxes,
// the edit menu of a text field) speak the game's language, Greek, whatever
// the desktop's language is.
#include <QString>
#include <QTranslator>
#include <memory>

class QCoreApplication;

// Greek for the few texts of Qt's own that this game's windows can show,
// for use where Qt's catalogue for Greek is not installed.
class GreekQtTexts : public QTranslator {
public:
    using QTranslator::QTranslator;
    QString translate(const char* context, const char* sourceText,
                      const char* disambiguation = nullptr, int n = -1) const override;
    bool isEmpty() const override { return false; }
};

// Installs Qt's own Greek catalogue from qtDirectory when it is there,
// asked first, and GreekQtTexts for what it lacks; removes both again when
// it goes.
class QtTranslations {
public:
    explicit QtTranslations(QCoreApplication& app);
    QtTranslations(QCoreApplication& app, const QString& qtDirectory);
    ~QtTranslations();
    QtTranslations(const QtTranslations&) = delete;
    QtTranslations& operator=(const QtTranslations&) = delete;

    // Whether Qt's own catalogue was found and installed.
    bool qtCatalogue() const { return qtCatalogue_ != nullptr; }

private:
    QCoreApplication& app_;
    std::unique_ptr<GreekQtTexts> fallback_;
    std::unique_ptr<QTranslator> qtCatalogue_;
};
