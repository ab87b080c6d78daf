#include "browser/FileTransfer.h"

#include "platform/FileNames.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

// Every path reaches the system through FileNames::encode, so names that are not UTF-8 work.
namespace {
QString systemError(int code = errno) { return QString::fromLocal8Bit(std::strerror(code)); }

// A name beside `destination` that nothing uses yet.
QString scratchBeside(const QString& destination) {
    const qsizetype cut = destination.lastIndexOf('/') + 1;
    const QString folder = destination.left(cut);
    const QString name = destination.mid(cut);
    for (int n = 0;; ++n) {
        const QString candidate = folder + "." + name + QStringLiteral(".part%1").arg(n);
        if (!FileNames::existsOrLink(candidate)) return candidate;
    }
}

bool renameOver(const QString& from, const QString& to) {
    return std::rename(FileNames::encode(from).constData(), FileNames::encode(to).constData()) == 0;
}

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() { if (fd_ >= 0) ::close(fd_); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    /// Closes now; false (errno set) when the close reports a failed write.
    bool close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

bool writeAll(int fd, const char* data, ssize_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size_t(size));
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) errno = EIO;  // a write that takes nothing would never end
        if (n <= 0) return false;
        data += n;
        size -= n;
    }
    return true;
}

// Copies the bytes of `source` into the new file `target`, which gets the source's
// permissions. Returns why not (the target may then be partly written).
QString copyContents(const QByteArray& source, const QByteArray& target) {
    Descriptor in(::open(source.constData(), O_RDONLY | O_CLOEXEC));
    if (in.get() < 0) return systemError();
    struct stat st {};
    if (::fstat(in.get(), &st) != 0) return systemError();
    Descriptor out(::open(target.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                          st.st_mode & 07777));
    if (out.get() < 0) return systemError();
    std::vector<char> buffer(256 * 1024);
    for (;;) {
        const ssize_t n = ::read(in.get(), buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return systemError();
        if (n == 0) break;
        if (!writeAll(out.get(), buffer.data(), n)) return systemError();
    }
    if (!out.close()) return systemError();
    return {};
}

// Puts a complete copy of `source` at `destination` through a scratch file.
QString copyThroughScratch(const QString& source, const QString& destination) {
    const QByteArray scratch = FileNames::encode(scratchBeside(destination));
    const QString why = copyContents(FileNames::encode(source), scratch);
    if (!why.isEmpty()) {
        ::unlink(scratch.constData());
        return why;
    }
    if (std::rename(scratch.constData(), FileNames::encode(destination).constData()) != 0) {
        const QString error = systemError();
        ::unlink(scratch.constData());
        return error;
    }
    return {};
}
}  // namespace

namespace FileTransfer {

bool sameFile(const QString& a, const QString& b) {
    struct stat sa {}, sb {};
    if (::stat(FileNames::encode(a).constData(), &sa) != 0) return false;
    if (::stat(FileNames::encode(b).constData(), &sb) != 0) return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

QString copyFile(const QString& source, const QString& destination, bool replace) {
    if (!FileNames::isFile(source)) return QStringLiteral("The file does not exist.");
    if (sameFile(source, destination)) return QStringLiteral("Source and destination are one file.");
    if (!replace && FileNames::exists(destination)) return QStringLiteral("The file already exists.");
    return copyThroughScratch(source, destination);
}

QString moveFile(const QString& source, const QString& destination, bool replace) {
    if (!FileNames::isFile(source)) return QStringLiteral("The file does not exist.");
    if (sameFile(source, destination)) return QStringLiteral("Source and destination are one file.");
    if (!replace && FileNames::exists(destination)) return QStringLiteral("The file already exists.");
    // On one file system a rename is atomic, also when it replaces the destination.
    if (renameOver(source, destination)) return {};
    if (errno != EXDEV) return systemError();
    const QString why = copyThroughScratch(source, destination);
    if (!why.isEmpty()) return why;
    ::unlink(FileNames::encode(source).constData());
    return {};
}

}  // namespace FileTransfer
