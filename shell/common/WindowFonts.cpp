#include "common/WindowFonts.h"

#include <QFontDatabase>

namespace {

// As the font database names a family: alone, or "Family [Foundry]" where
// two foundries make one.
bool namesFamily(const QString& listed, const QString& family) {
    if (!listed.startsWith(family, Qt::CaseInsensitive)) return false;
    return listed.size() == family.size() ||
           QStringView(listed).sliced(family.size()).startsWith(QLatin1String(" ["));
}

} // namespace

QStringList installedFamily(const QStringList& families) {
    const QStringList installed = QFontDatabase::families();
    for (const QString& family : families)
        for (const QString& listed : installed)
            if (namesFamily(listed, family)) return {family};
    return families;
}
