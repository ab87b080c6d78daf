/*
 * Runs a dbus-daemon as a child process and learns its address from the first line it prints; that
 * address is then handed to connections, tools and the monitor. Tools run one at a time while the
 * event loop turns, and their output is collected at the end. The monitor runs alongside and its
 * output piles up in one string that tests search. The destructor closes the connections first,
 * then the monitor, then the daemon.
 */
#include "support/PrivateBus.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTest>

PrivateBus::PrivateBus() {
    // Each early return leaves address_ empty, which is how started() tells that there is no bus.
    if (QStandardPaths::findExecutable("dbus-daemon").isEmpty()) return;
    daemon_.start("dbus-daemon", {"--session", "--nofork", "--print-address=1"});
    if (!daemon_.waitForStarted(5000) || !daemon_.waitForReadyRead(5000)) return;
    address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
}

PrivateBus::~PrivateBus() {
    for (const QString& name : connections_) QDBusConnection::disconnectFromBus(name);
    for (QProcess* p : {&monitor_, &daemon_}) {
        if (p->state() == QProcess::NotRunning) continue;
        p->terminate();
        // The second wait matters after kill(): it lets the process end before its QProcess is
        // destroyed.
        if (!p->waitForFinished(3000)) p->kill();
        p->waitForFinished(1000);
    }
}

QDBusConnection PrivateBus::connect(const QString& name) {
    connections_ << name;
    return QDBusConnection::connectToBus(address_, name);
}

namespace {
QProcessEnvironment busEnvironment(const QString& address) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DBUS_SESSION_BUS_ADDRESS", address);
    return env;
}
}  // namespace

PrivateBus::Result PrivateBus::run(const QString& program, const QStringList& args, int timeoutMs) {
    Result r;
    QProcess p;
    p.setProcessEnvironment(busEnvironment(address_));
    p.start(program, args);
    if (!p.waitForStarted(5000)) return r;
    // Not waitForFinished: the test's own objects on the bus answer from this event loop.
    const QDeadlineTimer deadline(timeoutMs);
    while (p.state() != QProcess::NotRunning && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // On a timeout the result keeps exitCode -1 and empty texts, even if the tool had printed
    // something.
    if (p.state() != QProcess::NotRunning) {
        p.kill();
        p.waitForFinished(1000);
        return r;
    }
    // A tool that crashed also reports -1, but its output is still returned.
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    r.err = QString::fromUtf8(p.readAllStandardError()).trimmed();
    return r;
}

void PrivateBus::startMonitor() {
    monitor_.setProcessEnvironment(busEnvironment(address_));
    monitor_.setProcessChannelMode(QProcess::MergedChannels);
    monitor_.start("dbus-monitor",
                   {"--address", address_,
                    "type='signal',interface='org.freedesktop.DBus.Properties',member='PropertiesChanged'",
                    "type='signal',interface='org.mpris.MediaPlayer2.Player',member='Seeked'"});
    monitor_.waitForStarted(5000);
    // It prints its own NameAcquired first: then it listens.
    waitForMonitored("NameAcquired", 0, 5000);
}

QString PrivateBus::monitored() {
    // readAll() empties the process's buffer, so the text is appended here. Earlier text stays in
    // place, and an offset taken from a previous monitored() call remains valid as `from`.
    monitored_ += QString::fromUtf8(monitor_.readAll());
    return monitored_;
}

bool PrivateBus::waitForMonitored(const QString& text, int from, int timeoutMs) {
    return QTest::qWaitFor([&] { return monitored().indexOf(text, from) >= 0; }, timeoutMs);
}
