#include "platform/FileReplacement.h"

#include "platform/FileNames.h"
#include "platform/SaveTemporaries.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr int MaxLinks = 40;  // as the kernel follows them

qint64 msOf(const timespec& t) { return qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000; }

// Gives the new file a modification time at least a millisecond later than the old one's
// when the clock has not moved on since (a time it cannot set is no failure of the save).
void keepNewerThanOld(int fd, bool replaces, const timespec& old) {
    struct stat now {};
    if (!replaces || ::fstat(fd, &now) != 0 || msOf(now.st_mtim) > msOf(old)) return;
    const qint64 later = msOf(old) + 1;
    const timespec times[2] = {{0, UTIME_OMIT}, {time_t(later / 1000), long(later % 1000) * 1000000}};
    ::futimens(fd, times);
}
}  // namespace

QString FileToReplace(const QString& path) {
    QByteArray file = FileNames::encode(path);
    for (int n = 0; n < MaxLinks; ++n) {
        struct stat st {};
        if (::lstat(file.constData(), &st) != 0 || !S_ISLNK(st.st_mode)) break;
        char target[PATH_MAX];
        const ssize_t size = ::readlink(file.constData(), target, sizeof target);
        if (size <= 0 || size == ssize_t(sizeof target)) break;
        QByteArray next(target, size);
        if (!next.startsWith('/')) {
            const qsizetype slash = file.lastIndexOf('/');
            if (slash >= 0) next.prepend(file.left(slash + 1));
        }
        file = next;
    }
    return FileNames::decode(file);
}

FileReplacement::FileReplacement(const QString& path) : target_(FileToReplace(path)) {
    const QByteArray target = FileNames::encode(target_);
    struct stat old {};
    const bool exists = ::stat(target.constData(), &old) == 0;
    if (exists && S_ISDIR(old.st_mode)) {
        fail(EISDIR);
        return;
    }
    // The process's own rights (AT_EACCESS), which are what the write would meet.
    if (exists && ::faccessat(AT_FDCWD, target.constData(), W_OK, AT_EACCESS) != 0) {
        fail(errno);
        return;
    }
    RemoveStaleSaveTemporaries(target_);
    const SaveTemporary staging = CreateSaveTemporary(target_);
    if (staging.fd < 0) {
        fail(staging.error);
        return;
    }
    staging_ = staging.path;
    fd_ = staging.fd;
    if (exists && ::fchmod(fd_, old.st_mode & 07777) != 0) fail(errno);
    replaces_ = exists;
    oldTime_ = old.st_mtim;
}

FileReplacement::~FileReplacement() {
    if (fd_ >= 0) ::close(fd_);
    if (!committed_ && !staging_.isEmpty()) ::unlink(FileNames::encode(staging_).constData());
}

bool FileReplacement::fail(int error) {
    if (error_ == 0) error_ = error ? error : EIO;
    return false;
}

bool FileReplacement::write(const char* data, qsizetype size) {
    if (error_ || fd_ < 0) return fail(EBADF);
    while (size > 0) {
        const ssize_t n = ::write(fd_, data, size_t(size));
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail(errno);
        }
        if (n == 0) return fail(ENOSPC);
        data += n;
        size -= n;
    }
    return true;
}

bool FileReplacement::commit() {
    if (error_ || fd_ < 0) return fail(EBADF);
    // A file system may tell of a write it could not keep only at the flush or the close; one
    // that cannot flush at all (some FUSE file systems) says so, and that is no failure.
    if (::fsync(fd_) != 0 && errno != EINVAL && errno != ENOTSUP && errno != ENOSYS)
        return fail(errno);
    keepNewerThanOld(fd_, replaces_, oldTime_);
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) return fail(errno);
    if (::rename(FileNames::encode(staging_).constData(), FileNames::encode(target_).constData()) != 0)
        return fail(errno);
    committed_ = true;
    return true;
}
