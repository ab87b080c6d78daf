#include "platform/DetachedProgram.h"

#include "platform/FileNames.h"

#include <QByteArrayList>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

bool StartDetachedProgram(const QString& program, const QStringList& arguments, QString* why) {
    // Everything the children need is made before fork: after it, in a process with threads,
    // only async-signal-safe calls may run until exec.
    QByteArrayList bytes{FileNames::encode(program)};
    for (const QString& a : arguments) bytes << FileNames::encode(a);
    std::vector<char*> argv;
    for (QByteArray& b : bytes) argv.push_back(b.data());
    argv.push_back(nullptr);

    // The grandchild reports a failed exec through this pipe; a successful exec closes it.
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) {
        if (why) *why = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(report[0]);
        ::setsid();
        // The grandchild runs the program; the child ends at once, so init adopts it.
        if (::fork() == 0) {
            ::execvp(argv[0], argv.data());
            const int error = errno;
            (void)!::write(report[1], &error, sizeof error);
        }
        ::_exit(0);
    }
    ::close(report[1]);
    int error = 0;
    if (child < 0) {
        error = errno;
    } else {
        while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {}
        ssize_t got;
        while ((got = ::read(report[0], &error, sizeof error)) < 0 && errno == EINTR) {}
        if (got != ssize_t(sizeof error)) error = 0;  // closed by the exec: it runs
    }
    ::close(report[0]);
    if (error && why) *why = QString::fromLocal8Bit(std::strerror(error));
    return error == 0;
}
