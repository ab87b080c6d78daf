#pragma once
// The built program run as a separate process, in this test process's temporary home.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <functional>

namespace ProgramRun {
struct Result {
    int exitCode = -1;  // -1: crashed, or did not end in time
    QString out;
    QString err;
};

/// The environment of the test process (its home, offscreen platform, no session bus) with
/// `changes` applied: a value sets the variable, an empty value removes it.
inline QProcessEnvironment environment(const QList<QPair<QString, QString>>& changes = {}) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const auto& [name, value] : changes) {
        if (value.isEmpty()) env.remove(name);
        else env.insert(name, value);
    }
    return env;
}

/// Starts the program with `args` in `workingDir`.
inline void start(QProcess& p, const QStringList& args, const QProcessEnvironment& env,
                  const QString& workingDir = {}) {
    p.setProgram(QStringLiteral(SONABEL_PROGRAM));
    p.setArguments(args);
    p.setProcessEnvironment(env);
    if (!workingDir.isEmpty()) p.setWorkingDirectory(workingDir);
    p.start();
}

/// Keeps the event loop turning until `done` holds or `timeoutMs` passed; returns `done()`.
inline bool waitUntil(const std::function<bool()>& done, int timeoutMs = 30000) {
    const QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

/// Runs the program to its end (at most `timeoutMs`).
inline Result run(const QStringList& args, const QProcessEnvironment& env,
                  const QString& workingDir = {}, int timeoutMs = 30000) {
    Result r;
    QProcess p;
    start(p, args, env, workingDir);
    if (!p.waitForStarted(10000)) return r;
    if (!waitUntil([&] { return p.state() == QProcess::NotRunning; }, timeoutMs)) {
        p.kill();
        p.waitForFinished(5000);
        return r;
    }
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromLocal8Bit(p.readAllStandardOutput());
    r.err = QString::fromLocal8Bit(p.readAllStandardError());
    return r;
}
}  // namespace ProgramRun
