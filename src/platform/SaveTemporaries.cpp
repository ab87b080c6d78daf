#include "platform/SaveTemporaries.h"

#include <QDir>
#include <QFileInfo>

namespace {
constexpr int RandomPartLength = 6;  // QTemporaryFile's "XXXXXX"

bool isRandomPart(QStringView s) {
    if (s.size() != RandomPartLength) return false;
    for (QChar c : s)
        if (!((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')))
            return false;
    return true;
}
// "XXXXXX", or what a save through a staging file of that name leaves: Qt's own temporary of
// it ("XXXXXX.XXXXXX") and its lock ("XXXXXX.lock").
bool isLeftover(QStringView rest) {
    if (isRandomPart(rest)) return true;
    if (rest.size() < RandomPartLength + 1 || rest[RandomPartLength] != u'.' ||
        !isRandomPart(rest.first(RandomPartLength)))
        return false;
    const QStringView tail = rest.sliced(RandomPartLength + 1);
    return isRandomPart(tail) || tail == u"lock";
}
}  // namespace

int RemoveStaleSaveTemporaries(const QString& filePath) {
    const QFileInfo file(filePath);
    const QString prefix = file.fileName() + u'.';
    QDir folder = file.absoluteDir();
    // No name filter: a file name may hold wildcard characters of its own.
    const QStringList names = folder.entryList(QDir::Files | QDir::Hidden | QDir::System);
    int removed = 0;
    for (const QString& name : names) {
        if (!name.startsWith(prefix) || !isLeftover(QStringView(name).mid(prefix.size())))
            continue;
        const QFileInfo leftover(folder.filePath(name));
        if (leftover.isFile() && !leftover.isSymLink() && folder.remove(name)) ++removed;
    }
    return removed;
}
