#pragma once
#include <QFile>
#include <QString>

#include <cerrno>
#include <csignal>
#include <functional>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// Makes saves fail the way users meet it, for as long as the object lives (or, for a killed
// save, in a child process).
namespace TestEnv {

// A folder the process cannot write into. Root ignores permissions, so there the folder stays
// writable and active() is false: callers skip or use FullDisk instead.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const QString& dir) : dir_(dir.toLocal8Bit()) {
        active_ = geteuid() != 0 && chmod(dir_.constData(), 0555) == 0;
    }
    ~ReadOnlyFolder() { chmod(dir_.constData(), 0755); }
    bool active() const { return active_; }

private:
    QByteArray dir_;
    bool active_ = false;
};

// File permissions that hold for this thread as they hold for any user, root included: root's
// overrides (CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER) leave the thread's effective
// set while the object lives and return afterwards. Capabilities belong to a thread, so other
// threads keep theirs. active() is false only when root cannot drop them (no capability API).
class PlainUserPermissions {
public:
    PlainUserPermissions() {
        if (geteuid() != 0) {
            active_ = true;
            return;
        }
        header_.version = _LINUX_CAPABILITY_VERSION_3;
        header_.pid = 0;
        if (syscall(SYS_capget, &header_, saved_) != 0) return;
        __user_cap_data_struct reduced[2] = {saved_[0], saved_[1]};
        const unsigned overrides = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) |
                                   (1u << CAP_FOWNER);
        reduced[0].effective &= ~overrides;
        active_ = syscall(SYS_capset, &header_, reduced) == 0;
        restore_ = active_;
    }
    ~PlainUserPermissions() {
        if (restore_) syscall(SYS_capset, &header_, saved_);
    }
    PlainUserPermissions(const PlainUserPermissions&) = delete;
    PlainUserPermissions& operator=(const PlainUserPermissions&) = delete;
    bool active() const { return active_; }

private:
    __user_cap_header_struct header_{};
    __user_cap_data_struct saved_[2]{};
    bool active_ = false;
    bool restore_ = false;
};

// A disk that is full after `bytes` bytes of any file: writes past it fail with EFBIG, for root
// too. The signal that would end the process is ignored while it lasts.
class FullDisk {
public:
    explicit FullDisk(rlim_t bytes = 8) {
        getrlimit(RLIMIT_FSIZE, &old_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lim = old_;
        lim.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lim);
    }
    ~FullDisk() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }

private:
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
};
// A small real disk: a tmpfs of `bytes` mounted over the folder `dir` while the object lives,
// where mounting is allowed (root with CAP_SYS_ADMIN); otherwise active() is false and the
// folder stays as it was.
class SmallDisk {
public:
    SmallDisk(const QString& dir, qint64 bytes) : dir_(dir) {
        const QByteArray options = "size=" + QByteArray::number(bytes);
        active_ = ::mount("tmpfs", QFile::encodeName(dir_).constData(), "tmpfs", 0,
                          options.constData()) == 0;
    }
    ~SmallDisk() {
        if (active_) ::umount2(QFile::encodeName(dir_).constData(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    bool active() const { return active_; }
    const QString& dir() const { return dir_; }

    /// Makes the disk read-only (a file system mounted so), or writable again; false when it
    /// could not.
    bool setReadOnly(bool readOnly) {
        const unsigned long flags = MS_REMOUNT | (readOnly ? MS_RDONLY : 0);
        return active_ && ::mount("tmpfs", QFile::encodeName(dir_).constData(), "tmpfs", flags,
                                  nullptr) == 0;
    }

    /// Fills the disk with the file `filler` inside it until `leftBytes` (whole blocks) are
    /// free; false when it could not.
    bool fillLeaving(const QString& filler, qint64 leftBytes) {
        const QByteArray path = QFile::encodeName(dir_ + '/' + filler);
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0) return false;
        static const char block[4096] = {};
        qint64 size = 0;
        for (ssize_t n; (n = ::write(fd, block, sizeof block)) > 0;) size += n;
        struct statvfs fs {};
        const bool ok = ::fstatvfs(fd, &fs) == 0 && fs.f_bavail == 0 && size >= leftBytes &&
                        ::ftruncate(fd, size - leftBytes) == 0;
        ::close(fd);
        return ok;
    }

private:
    QString dir_;
    bool active_ = false;
};

// A save killed in the middle, as power loss or a crash ends one: `save` runs in a child process
// whose files may grow to `bytes` only, and the kernel ends the child (SIGXFSZ) at the write
// past that, wherever the save is then. True when the child was ended so; what it made stays.
inline bool KillDuringSave(rlim_t bytes, const std::function<void()>& save) {
    const pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_DFL);
        rlimit lim{};
        getrlimit(RLIMIT_FSIZE, &lim);
        lim.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lim);
        try {
            save();
        } catch (...) {
        }
        ::_exit(0);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {}
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ;
}
}  // namespace TestEnv
