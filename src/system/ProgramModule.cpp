/*
 * Finds a shared library in a list of folders, loads it on demand and looks up functions in it by
 * name. The first lookup searches and loads; later ones go straight to the symbol. A failure to
 * find, load or resolve ends in an exception, so a returned pointer is not null.
 */
#include "system/ProgramModule.h"

#include "platform/Error.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

ProgramModule::ProgramModule(QString name, QStringList folders)
    : name_(std::move(name)), folders_(std::move(folders)) {}

QFunctionPointer ProgramModule::resolve(const char* symbol) {
    // A failed attempt leaves the library unloaded, so the next call searches the folders again.
    if (!library_.isLoaded()) {
        QString path;
        // The first folder holding the file wins; if that file then fails to load, the later
        // folders are not tried.
        for (const QString& folder : folders_) {
            const QString candidate = QDir(folder).filePath(fileName());
            if (QFileInfo::exists(candidate)) {
                path = candidate;
                break;
            }
        }
        if (path.isEmpty())
            throw SonabelError(QString("Sonabel cannot find its module %1 (looked in %2).")
                                   .arg(fileName(), folders_.join(", ")));
        library_.setFileName(path);
        if (!library_.load())
            throw SonabelError(QString("Sonabel cannot load its module %1: %2.")
                                   .arg(path, library_.errorString()));
    }
    const QFunctionPointer function = library_.resolve(symbol);
    if (!function)
        throw SonabelError(QString("The module %1 does not offer %2.")
                               .arg(library_.fileName(), QString::fromLatin1(symbol)));
    return function;
}

// SONABEL_MODULE_DIR_FROM_PROGRAM: the installed module folder relative to the installed
// program's folder, set by the build.
QStringList ProgramModuleFolders() {
    const QString programDir = QCoreApplication::applicationDirPath();
    // cleanPath folds the relative steps: /usr/bin/../lib becomes /usr/lib.
    return {programDir, QDir::cleanPath(programDir + "/" + SONABEL_MODULE_DIR_FROM_PROGRAM)};
}
