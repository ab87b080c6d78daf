/*
 * Names staging files, creates them and finds them again by name after a killed save.
 * stagingPrefix() builds the fixed part for both CreateSaveTemporary() and IsSaveLeftoverOf(), and
 * the random part has one length and alphabet on both sides, so the cleanup recognises what
 * creation makes. RemoveStaleSaveTemporaries() walks the target's folder and deletes only the
 * regular files that IsSaveLeftoverOf() accepts.
 */
#include "platform/SaveTemporaries.h"

#include "platform/FileNames.h"

#include <QRandomGenerator>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr int RandomPartLength = 6;
const QString Marker = QStringLiteral(".sonabel-save-");

// Lower case only: Qt reads "XXXXXX" in a name it writes through as a place for random letters.
bool isOwnRandomPart(QStringView s) {
    if (s.size() != RandomPartLength) return false;
    for (QChar c : s)
        if (!((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9'))) return false;
    return true;
}
// QTemporaryFile's "XXXXXX".
bool isQtRandomPart(QStringView s) {
    if (s.size() != RandomPartLength) return false;
    for (QChar c : s)
        if (!((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')))
            return false;
    return true;
}

QString stagingPrefix(const QString& fileName) { return u'.' + fileName + Marker; }

// Splits a path into its folder ("." for a bare name) and its last name.
void split(const QString& path, QString* folder, QString* name) {
    const qsizetype slash = path.lastIndexOf(u'/');
    *folder = slash < 0 ? QStringLiteral(".") : slash == 0 ? QStringLiteral("/") : path.left(slash);
    *name = path.mid(slash + 1);
}
}  // namespace

SaveTemporary CreateSaveTemporary(const QString& filePath) {
    // For a bare name lastIndexOf() gives -1, so mid(0) takes it whole and the folder part of the
    // prefix is empty.
    const QString name = filePath.mid(filePath.lastIndexOf(u'/') + 1);
    const QString prefix = filePath.left(filePath.size() - name.size()) + stagingPrefix(name);
    static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    SaveTemporary made;
    for (int attempt = 0; attempt < 100; ++attempt) {
        QString path = prefix;
        for (int i = 0; i < RandomPartLength; ++i)
            path += QChar::fromLatin1(letters[QRandomGenerator::global()->bounded(36)]);
        // O_EXCL refuses a name that exists, even as a symbolic link, so the save cannot write
        // into a file already there.
        const int fd = ::open(FileNames::encode(path).constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            made.path = path;
            made.fd = fd;
            made.error = 0;
            return made;
        }
        made.error = errno;
        // Only a taken name is worth another draw. After 100 taken names the result has fd -1 and
        // error EEXIST.
        if (errno != EEXIST) return made;
    }
    return made;
}

bool IsSaveLeftoverOf(const QString& fileName, const QString& name) {
    const QString prefix = stagingPrefix(fileName);
    if (!name.startsWith(prefix)) return false;
    const QStringView rest = QStringView(name).sliced(prefix.size());
    // The length test must come first: first() and sliced() need that many characters.
    if (rest.size() < RandomPartLength || !isOwnRandomPart(rest.first(RandomPartLength)))
        return false;
    const QStringView tail = rest.sliced(RandomPartLength);
    // After "k3x9q0" may follow nothing, ".lock", or a dot and six characters such as ".Ab12Cd",
    // which makes 7.
    return tail.isEmpty() || tail == u".lock" ||
           (tail.size() == RandomPartLength + 1 && tail[0] == u'.' && isQtRandomPart(tail.sliced(1)));
}

int RemoveStaleSaveTemporaries(const QString& filePath) {
    QString folder, fileName;
    split(filePath, &folder, &fileName);
    const QByteArray folderBytes = FileNames::encode(folder);
    DIR* dir = ::opendir(folderBytes.constData());
    if (!dir) return 0;
    int removed = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const QString name = FileNames::decode(entry->d_name, qsizetype(qstrlen(entry->d_name)));
        if (!IsSaveLeftoverOf(fileName, name)) continue;
        struct stat st {};
        // Without following links, a symbolic link with a matching name is skipped, whatever it
        // points to. The raw d_name goes to both calls, so removal does not depend on the decoded
        // text.
        if (::fstatat(::dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(st.st_mode))
            continue;
        if (::unlinkat(::dirfd(dir), entry->d_name, 0) == 0) ++removed;
    }
    ::closedir(dir);
    return removed;
}
