#include "platform/SettingsFileSave.h"

#include "platform/SaveTemporaries.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRandomGenerator>
#include <QSettings>

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>

namespace {
// Another Sonabel saving the same file holds the lock for milliseconds.
constexpr int LockWaitMs = 5000;

bool isAtOrBelow(const QString& key, const QString& top) {
    return key == top || (key.startsWith(top) && key.size() > top.size() && key[top.size()] == u'/');
}

// The file a save replaces: the target of a symbolic link, so the link stays a link.
QString fileToReplace(const QString& filePath) {
    const QFileInfo info(filePath);
    if (!info.isSymLink()) return info.absoluteFilePath();
    const QString target = info.canonicalFilePath();  // empty for a dangling link
    return target.isEmpty() ? info.symLinkTarget() : target;
}

// A free name beside `file` of the shape the stale-temporary clean-up knows.
QString stagingName(const QString& file) {
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (;;) {
        QString name = file + u'.';
        for (int i = 0; i < 6; ++i)
            name += QChar::fromLatin1(letters[QRandomGenerator::global()->bounded(62)]);
        if (!QFileInfo::exists(name) && !QFileInfo::exists(name + QStringLiteral(".lock")))
            return name;
    }
}

// What the file holds now, with the changes applied.
QMap<QString, QVariant> newContent(const QString& file, const SettingsChanges& changes) {
    QMap<QString, QVariant> content;
    {
        // A file Qt reads with a format error still gives what it could read; the save then
        // rewrites it in Qt's form, as QSettings always did.
        QSettings current(file, QSettings::IniFormat);
        for (const QString& key : current.allKeys())
            if (!key.isEmpty()) content.insert(key, current.value(key));  // Qt stores no empty key
    }
    for (const QString& gone : changes.removed)
        for (auto it = content.begin(); it != content.end();)
            it = isAtOrBelow(it.key(), gone) ? content.erase(it) : std::next(it);
    for (auto it = changes.values.cbegin(); it != changes.values.cend(); ++it)
        content.insert(it.key(), it.value());
    return content;
}

// Has Qt write `content` into the new file `staging`; returns how many keys Qt holds for it.
// That may be fewer: Qt folds keys it reads back as one (slashes in a damaged file's keys).
qsizetype writeStaging(const QString& staging, const QMap<QString, QVariant>& content) {
    QSettings out(staging, QSettings::IniFormat);
    out.setAtomicSyncRequired(true);
    for (auto it = content.cbegin(); it != content.cend(); ++it) out.setValue(it.key(), it.value());
    const qsizetype keys = out.allKeys().size();
    if (keys == 0) {
        // QSettings writes nothing for no keys; the new file is then an empty one.
        QFile(staging).open(QIODevice::WriteOnly | QIODevice::NewOnly);
        return 0;
    }
    out.sync();
    return keys;
}

// Whether the file `written` is all Qt meant to write. Qt's own report of the write cannot be
// trusted (after a short write its status is clean), so the file is read back, under a name
// Qt has no copy of in memory. A short file lacks keys or ends inside its last line: Qt ends
// every line with a line break and writes breaks inside values as escapes. Only the values of
// the changes are compared as well: a value read from a damaged file need not come back from
// a second round through Qt in the same form.
bool isWhole(const QString& written, const QString& checkName, qsizetype keys,
             const SettingsChanges& changes) {
    if (!QFileInfo(written).isFile() ||
        std::rename(QFile::encodeName(written).constData(), QFile::encodeName(checkName).constData()) != 0)
        return false;
    QFile file(checkName);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray bytes = file.readAll();
    if (keys == 0 ? !bytes.isEmpty() : !bytes.endsWith('\n')) return false;
    QSettings check(checkName, QSettings::IniFormat);
    if (check.allKeys().size() != keys) return false;
    for (auto it = changes.values.cbegin(); it != changes.values.cend(); ++it)
        if (check.value(it.key()) != it.value()) return false;
    return true;
}

// Gives the staging file the old file's permissions, and a modification time later than the old
// file's: QSettings keeps a parsed file cached while its size and time stay the same, and two
// saves within one millisecond can give files of equal size.
void takeOverFrom(const QString& staging, const QString& file) {
    struct stat old {};
    if (::stat(QFile::encodeName(file).constData(), &old) != 0) return;
    const QByteArray name = QFile::encodeName(staging);
    ::chmod(name.constData(), old.st_mode & 07777);
    struct stat now {};
    if (::stat(name.constData(), &now) != 0) return;
    const auto ms = [](const timespec& t) { return qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000; };
    if (ms(now.st_mtim) > ms(old.st_mtim)) return;
    const qint64 later = ms(old.st_mtim) + 1;
    const timespec times[2] = {{0, UTIME_OMIT}, {time_t(later / 1000), long(later % 1000) * 1000000}};
    ::utimensat(AT_FDCWD, name.constData(), times, 0);
}
}  // namespace

void SettingsChanges::set(const QString& key, const QVariant& value) {
    removed.removeAll(key);
    values.insert(key, value);
}

void SettingsChanges::remove(const QString& key) {
    for (auto it = values.begin(); it != values.end();)
        it = isAtOrBelow(it.key(), key) ? values.erase(it) : std::next(it);
    if (!removed.contains(key)) removed << key;
}

bool SettingsChanges::changes(const QString& key, QVariant* value, bool* deleted) const {
    *deleted = false;
    if (const auto it = values.constFind(key); it != values.cend()) {
        *value = *it;
        return true;
    }
    for (const QString& gone : removed)
        if (isAtOrBelow(key, gone)) {
            *deleted = true;
            return true;
        }
    return false;
}

void RemoveOwnerlessSettingsLock(const QString& filePath) {
    const QString lockPath = filePath + QStringLiteral(".lock");
    if (!QFileInfo::exists(lockPath)) return;
    qint64 pid = 0;
    QString host, app;
    if (!QLockFile(lockPath).getLockInfo(&pid, &host, &app)) QFile::remove(lockPath);
}

bool SaveSettingsFile(const QString& filePath, const SettingsChanges& changes) {
    const QString file = fileToReplace(filePath);
    // The folder is created as QSettings creates it.
    if (!QDir().mkpath(QFileInfo(file).absolutePath())) return false;
    RemoveOwnerlessSettingsLock(file);
    RemoveStaleSaveTemporaries(file);
    QLockFile lock(file + QStringLiteral(".lock"));
    if (!lock.tryLock(LockWaitMs)) return false;

    const QString staging = stagingName(file);
    const qsizetype keys = writeStaging(staging, newContent(file, changes));
    const QString checked = stagingName(file);
    if (!isWhole(staging, checked, keys, changes)) {
        QFile::remove(staging);
        QFile::remove(checked);
        return false;
    }
    takeOverFrom(checked, file);
    if (std::rename(QFile::encodeName(checked).constData(), QFile::encodeName(file).constData()) != 0) {
        QFile::remove(checked);
        return false;
    }
    return true;
}
