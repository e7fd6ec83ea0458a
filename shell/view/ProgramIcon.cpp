#include "view/ProgramIcon.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <array>

namespace {

// The sizes the package renders into hicolor beside its scalable drawing
// (data/CMakeLists.txt).
constexpr std::array kPackageSizes = {48, 64, 128, 256};

// Every drawing of the program's icon in hicolor under one search path, as
// "folder/apps/file".
QStringList drawingsIn(const QString& searchPath) {
    const QDir hicolor(searchPath + QStringLiteral("/hicolor"));
    QStringList found;
    for (const QString& folder : hicolor.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        for (const QString& file : QDir(hicolor.filePath(folder + QStringLiteral("/apps")))
                                       .entryList(QDir::Files, QDir::Name))
            if (QFileInfo(file).completeBaseName() == QLatin1String("liorka"))
                found << folder + QStringLiteral("/apps/") + file;
    return found;
}

QStringList packageDrawings() {
    QStringList files = {QStringLiteral("scalable/apps/liorka.svg")};
    for (int size : kPackageSizes)
        files << QStringLiteral("%1x%1/apps/liorka.png").arg(size);
    files.sort();
    return files;
}

// With no desktop theme, the icon the theme would give is the package's own
// pictures; read as files they cost a fraction of what reading the theme's
// description costs (hundreds of folders). Anything else found there (a
// person's own drawing, another install) is left to the theme to choose.
QIcon packageIcon() {
    if (QIcon::themeName() != QLatin1String("hicolor")) return {};
    QString home;
    for (const QString& path : QIcon::themeSearchPaths()) {
        if (path.startsWith(QLatin1Char(':'))) continue; // the built-in drawing
        QStringList drawings = drawingsIn(path);
        if (drawings.isEmpty()) continue;
        drawings.sort();
        if (!home.isEmpty() || drawings != packageDrawings()) return {};
        home = path;
    }
    if (home.isEmpty()) return {};
    QIcon icon;
    for (int size : kPackageSizes)
        icon.addFile(QStringLiteral("%1/hicolor/%2x%2/apps/liorka.png").arg(home).arg(size),
                     QSize(size, size));
    return icon;
}

} // namespace

QIcon programIcon() {
    if (QIcon own = packageIcon(); !own.isNull()) return own;
    return QIcon::fromTheme(QStringLiteral("liorka"), QIcon(QStringLiteral(":/icons/liorka.svg")));
}
