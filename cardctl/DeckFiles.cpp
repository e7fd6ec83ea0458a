/*
 * Finds a deck's SVG drawing in two steps: its index.desktop is looked up in the data directories,
 * then the file named there is sought beside it. Each failure returns early with the name of what
 * was not found.
 */
#include "DeckFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// The SVG= entry of the [KDE Backdeck] group. Read by hand: QSettings would
// split values at commas and keeps its own cache of the file.
QString svgEntry(const QString& indexPath) {
    QFile file(indexPath);
    // An unreadable file gives the same empty result as one without the entry.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    bool inGroup = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(u'[')) {
            inGroup = line == QLatin1String("[KDE Backdeck]");
        } else if (inGroup && line.startsWith(QLatin1String("SVG"))) {
            const qsizetype eq = line.indexOf(u'=');
            // The whole key is compared, so "SVG = a.svg" gives "a.svg" while a longer key such as
            // "SVGSize" is passed over.
            if (eq > 0 && line.left(eq).trimmed() == QLatin1String("SVG"))
                return line.mid(eq + 1).trimmed();
        }
    }
    return {};
}

} // namespace

DeckLocation locateDeck(const QString& folder) {
    const QString indexName = folder + QStringLiteral("/index.desktop");
    const QString indexPath = QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                                                     QStringLiteral("carddecks/") + indexName);
    if (indexPath.isEmpty()) return {{}, indexName, false};
    const QString svgName = svgEntry(indexPath);
    if (svgName.isEmpty()) return {{}, indexName, true};
    // A relative name is taken from the folder where the index was found.
    const QString svgPath = QFileInfo(indexPath).dir().filePath(svgName);
    if (!QFileInfo(svgPath).isFile()) return {{}, svgName, true};
    return {svgPath, {}, true};
}
