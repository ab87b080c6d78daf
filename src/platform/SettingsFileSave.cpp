#include "platform/SettingsFileSave.h"

#include "platform/FileReplacement.h"
#include "platform/SaveTemporaries.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

// Reserves a free staging name beside `file` (an empty file, for Qt to write over); empty when
// none could be made, `*error` then the system's reason.
QString reserveStaging(const QString& file, int* error) {
    const SaveTemporary staging = CreateSaveTemporary(file);
    if (staging.fd < 0) {
        *error = staging.error;
        return {};
    }
    ::close(staging.fd);
    return staging.path;
}

// Why a file Qt wrote is shorter than what Qt meant to write: Qt keeps no error number of a short
// write, so the system is asked again by writing on at the file's end, where Qt's last write
// fell short. 0 when that goes through now (the room was made meanwhile).
int whyShort(const QString& written) {
    const int fd = ::open(QFile::encodeName(written).constData(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd < 0) return errno;
    static const char block[4096] = {};
    int error = 0;
    for (qsizetype left = 16 * qsizetype(sizeof block); left > 0 && error == 0;) {
        const ssize_t n = ::write(fd, block, size_t(std::min<qsizetype>(left, sizeof block)));
        if (n > 0) left -= n;
        else if (n == 0) error = ENOSPC;
        else if (errno != EINTR) error = errno;
    }
    ::close(fd);
    return error;
}

// Why a lock file could not be made beside `file`: QLockFile keeps no error number either, so
// a staging file of a few blocks is made there and removed.
int whyNoLock(const QString& file) {
    const SaveTemporary probe = CreateSaveTemporary(file);
    if (probe.fd < 0) return probe.error;
    ::close(probe.fd);
    const int error = whyShort(probe.path);
    ::unlink(QFile::encodeName(probe.path).constData());
    return error;
}

QString reasonOf(int error, const char* otherwise) {
    return error ? qt_error_string(error) : QString::fromLatin1(otherwise);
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
    // QSettings writes nothing for no keys; the new file is then the empty one reserved.
    if (keys > 0) out.sync();
    return keys;
}

// Whether the file `written` is all Qt meant to write. Qt's own report of the write cannot be
// trusted (after a short write its status is clean), so the file is read back, under a name
// Qt has no copy of in memory. A short file lacks keys or ends inside its last line: Qt ends
// every line with a line break and writes breaks inside values as escapes. Only the values of
// the changes are compared as well: a value read from a damaged file need not come back from
// a second round through Qt in the same form. `*bytes` is what was read back.
bool isWhole(const QString& written, const QString& checkName, qsizetype keys,
             const SettingsChanges& changes, QByteArray* bytes) {
    if (!QFileInfo(written).isFile() ||
        std::rename(QFile::encodeName(written).constData(), QFile::encodeName(checkName).constData()) != 0)
        return false;
    QFile file(checkName);
    if (!file.open(QIODevice::ReadOnly)) return false;
    *bytes = file.readAll();
    if (keys == 0 ? !bytes->isEmpty() : !bytes->endsWith('\n')) return false;
    QSettings check(checkName, QSettings::IniFormat);
    if (check.allKeys().size() != keys) return false;
    for (auto it = changes.values.cbegin(); it != changes.values.cend(); ++it)
        if (check.value(it.key()) != it.value()) return false;
    return true;
}

// SaveSettingsFile's steps; `*reason` is set on failure.
bool saveSettingsFile(const QString& filePath, const SettingsChanges& changes, QString* reason) {
    const QString file = fileToReplace(filePath);
    // The folder is created as QSettings creates it.
    errno = 0;
    const QString folder = QFileInfo(file).absolutePath();  // file-names: the program's own
    if (!QDir().mkpath(folder)) {  // file-names: the settings' folder, the program's own
        *reason = reasonOf(errno, "its folder could not be made");
        return false;
    }
    RemoveOwnerlessSettingsLock(file);
    QLockFile lock(file + QStringLiteral(".lock"));
    if (!lock.tryLock(LockWaitMs)) {
        *reason = lock.error() == QLockFile::LockFailedError
                      ? QStringLiteral("another program holds its lock file %1").arg(lock.fileName())
                      : reasonOf(whyNoLock(file), "its lock file could not be made");
        return false;
    }
    // Under the lock no other Sonabel is saving this file: what is left of a save is stale.
    RemoveStaleSaveTemporaries(file);

    int error = 0;
    const QString staging = reserveStaging(file, &error);
    const QString checked = staging.isEmpty() ? QString() : reserveStaging(file, &error);
    if (checked.isEmpty()) {
        if (!staging.isEmpty()) QFile::remove(staging);
        *reason = reasonOf(error, "no new file could be made beside it");
        return false;
    }
    const qsizetype keys = writeStaging(staging, newContent(file, changes));
    QByteArray bytes;
    if (!isWhole(staging, checked, keys, changes, &bytes)) {
        // The file that fell short is the one read back, or Qt's staging file when it was not
        // written at all.
        const bool unread = QFileInfo::exists(staging);  // file-names: the program's own
        *reason = reasonOf(whyShort(unread ? staging : checked),
                           "the new file did not read back whole");
        QFile::remove(staging);
        QFile::remove(checked);
        return false;
    }
    QFile::remove(checked);
    // The bytes that read back whole replace the file as every save of the program does (this
    // clears the staging names of the save too, stale ones of a killed save with them).
    FileReplacement replacement(file);
    if (replacement.error()) {
        *reason = reasonOf(replacement.error(), "no new file could be made beside it");
        return false;
    }
    if (!replacement.write(bytes.constData(), bytes.size()) || !replacement.commit()) {
        *reason = reasonOf(replacement.error(), "the new file could not be put in its place");
        return false;
    }
    return true;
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

bool SaveSettingsFile(const QString& filePath, const SettingsChanges& changes, QString* reason) {
    QString why;
    const bool saved = saveSettingsFile(filePath, changes, &why);
    if (reason) *reason = why;
    return saved;
}
