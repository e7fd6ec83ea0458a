/*
 * Tries to resolve the entry in each folder's library in turn; a library that is missing or lacks
 * the entry only moves the search on.
 */
#include "common/ProgramModule.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QStringList>

QFunctionPointer programModuleEntry(const char* module, const char* entry) {
    const QStringList folders = {QCoreApplication::applicationDirPath(),
                                 QStringLiteral(LIORKA_MODULE_INSTALL_DIR)};
    for (const QString& folder : folders) {
        // QLibrary adds the platform's prefix and suffix to the bare name.
        QLibrary library(QDir(folder).filePath(QString::fromLatin1(module)));
        // Whatever the module makes lives on after this call.
        library.setLoadHints(QLibrary::PreventUnloadHint);
        if (const QFunctionPointer found = library.resolve(entry)) return found;
    }
    return nullptr;
}
