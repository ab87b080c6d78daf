#pragma once
#include <QDBusConnection>
#include <QProcess>
#include <QString>
#include <QStringList>

// A session bus of the test's own: a real dbus-daemon in the foreground of a child process,
// and the command-line tools of the desktop (playerctl, dbus-send, dbus-monitor) run against
// it. While a tool runs, the test's event loop keeps turning, so that objects of the test
// process on the bus can answer it.
class PrivateBus {
public:
    PrivateBus();
    ~PrivateBus();
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    /// Whether dbus-daemon is installed and came up; address() is usable only then.
    bool started() const { return !address_.isEmpty(); }
    QString address() const { return address_; }
    /// A connection of the test process to this bus (one per name).
    QDBusConnection connect(const QString& name);

    struct Result {
        int exitCode = -1;  // -1: did not start or did not end in time
        QString out;        // standard output, trimmed
        QString err;
    };
    /// Runs `program` with DBUS_SESSION_BUS_ADDRESS set to this bus and waits for its end.
    Result run(const QString& program, const QStringList& args, int timeoutMs = 10000);

    /// Starts dbus-monitor on this bus for the signals PropertiesChanged and Seeked.
    void startMonitor();
    /// Everything the monitor printed so far.
    QString monitored();
    /// Waits until the monitor printed `text` (after `from` characters of its output).
    bool waitForMonitored(const QString& text, int from = 0, int timeoutMs = 5000);

private:
    QProcess daemon_;
    QProcess monitor_;
    QString address_;
    QString monitored_;
    QStringList connections_;
};
