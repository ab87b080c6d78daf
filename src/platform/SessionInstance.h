#pragma once
#include <QString>
#include <QStringList>

#include <functional>

// One program per session: a well-known name claimed on the session bus, and a method on it
// through which a later launch hands its arguments to the process that holds the name.
//
// It works on GIO's own bus connection, so that a launch can decide before any application
// object or window system exists; calls arrive through GLib's default main context, which the
// UI thread's event loop runs (Qt's GLib event dispatcher, or a poll timer without it).
class SessionInstance {
public:
    static constexpr const char* BusName = "example.sonabel.Sonabel";
    static constexpr const char* ObjectPath = "/example/sonabel/Sonabel";
    static constexpr const char* Interface = "example.sonabel.Sonabel.Launch";

    enum class Outcome {
        NoBus,     // no session bus: this launch is a program of its own
        First,     // this process holds the name and receives the later launches
        HandedOver,  // another process holds the name and took the arguments
        NoAnswer,  // another process holds the name and did not take them (see error())
    };

    explicit SessionInstance(QString busName = QString::fromLatin1(BusName));
    ~SessionInstance();
    SessionInstance(const SessionInstance&) = delete;
    SessionInstance& operator=(const SessionInstance&) = delete;

    /// Claims the name; when another process holds it, calls its Run with `arguments` and
    /// `activationToken` (the desktop's token of this launch, for raising the window) and
    /// waits up to `timeoutMs` for its answer. Two launches at the same moment: exactly one
    /// becomes First, the other hands over.
    Outcome claimOrHandOver(const QStringList& arguments, const QString& activationToken,
                            int timeoutMs = 10000);
    /// Why the hand-over failed (NoAnswer).
    QString error() const { return error_; }

    using Receiver = std::function<void(const QStringList& arguments, const QString& token)>;
    /// Once First: each later launch's arguments go to `receiver`, on the UI thread. Launches
    /// that arrive before are kept and given to it at once.
    void serve(Receiver receiver);

    /// A launch arrived (called from the bus object).
    void arrived(const QStringList& arguments, const QString& token);

private:
    struct Bus;
    QString busName_;
    Bus* bus_ = nullptr;
    QString error_;
    Receiver receiver_;
    std::vector<std::pair<QStringList, QString>> waiting_;
};
