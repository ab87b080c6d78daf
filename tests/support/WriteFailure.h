#pragma once
#include <QString>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

// Makes saves fail the way users meet it, for as long as the object lives.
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
}  // namespace TestEnv
