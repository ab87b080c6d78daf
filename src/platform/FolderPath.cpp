/*
 * Turns a folder path into its spelling on the disk in two stages: the text is first cleaned
 * without looking at the disk, then walked from "/" one level at a time. A folder's listing is
 * searched only where the exact name is not a folder.
 */
#include "platform/FolderPath.h"

#include "platform/FileNames.h"

#include <QDir>

#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>

namespace FolderPath {

QString normalize(const QString& typed) {
    if (typed.isEmpty() || typed == None || !typed.startsWith('/')) return {};
    QString clean = QDir::cleanPath(typed);
    // cleanPath drops a trailing "/" except for the root: "/a//b/../" becomes "/a" and then "/a/",
    // while "/" stays as it is.
    if (!clean.endsWith('/')) clean += '/';
    return clean;
}

namespace {
bool isFolder(const QString& path) {
    struct stat st {};
    return stat(FileNames::encode(path).constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

struct DirCloser {
    void operator()(DIR* d) const { if (d) closedir(d); }
};

// The one sub-folder of `parent` (ending with "/") whose name equals `name` ignoring case.
QString uniqueCaselessMatch(const QString& parent, const QString& name) {
    std::unique_ptr<DIR, DirCloser> dir(opendir(FileNames::encode(parent).constData()));
    if (!dir) return {};
    QString found;
    while (const dirent* e = readdir(dir.get())) {
        const QString entry = FileNames::decode(e->d_name, qsizetype(strlen(e->d_name)));
        if (entry == "." || entry == ".." || entry.compare(name, Qt::CaseInsensitive) != 0) continue;
        // Tested before the ambiguity check, so a plain file of the same name does not count as a
        // rival.
        if (!isFolder(parent + entry)) continue;
        if (!found.isNull()) return {};  // ambiguous
        found = entry;
    }
    return found;
}
}  // namespace

QString resolveCase(const QString& path) {
    const QString clean = normalize(path);
    if (clean.isEmpty()) return {};
    QString real = QStringLiteral("/");
    for (const QString& level : clean.split('/', Qt::SkipEmptyParts)) {
        QString name = level;
        if (!isFolder(real + name)) {
            name = uniqueCaselessMatch(real, level);
            if (name.isEmpty()) return {};
        }
        real += name + '/';
    }
    return real;
}

}  // namespace FolderPath
