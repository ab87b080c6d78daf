#pragma once
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <memory>

class QTimer;
struct _GDBusMethodInvocation;

// What acts on a later launch's arguments (the main window).
class LaunchReceiver {
public:
    /// Acts on a launch's arguments; false when it cannot now (then they are offered again a
    /// moment later, and the launches behind them wait their turn).
    virtual bool runLaterLaunch(const QStringList& arguments, const QString& activationToken) = 0;

protected:
    ~LaunchReceiver() = default;
};

// One program per session: a well-known name claimed on the session bus, and a method on it
// through which a later launch hands its arguments to the process that holds the name.
//
// It works on GIO's own bus connection, so that a launch can decide before any application
// object or window system exists; calls arrive through GLib's default main context, which the
// UI thread's event loop runs (Qt's GLib event dispatcher, or a poll timer without it).
//
// A launch is answered only once its arguments were acted on, and it waits for that answer as
// long as the holder lives: so "handed over" means done, and a failure means nothing was done.
// A holder that ends before it acted (closed, or killed) never answers; the bus tells the
// launch so, and the launch claims the name itself.
class SessionInstance {
public:
    static constexpr const char* BusName = "example.sonabel.Sonabel";
    static constexpr const char* ObjectPath = "/example/sonabel/Sonabel";
    static constexpr const char* Interface = "example.sonabel.Sonabel.Launch";

    enum class Outcome {
        NoBus,       // no session bus: this launch is a program of its own
        First,       // this process holds the name and receives the later launches
        HandedOver,  // another process holds the name and acted on the arguments
        NoAnswer,    // the process holding the name refused them, or the bus gave up on the
                     // call (see error()); nothing was done with them
    };

    explicit SessionInstance(QString busName = QString::fromLatin1(BusName));
    ~SessionInstance();
    SessionInstance(const SessionInstance&) = delete;
    SessionInstance& operator=(const SessionInstance&) = delete;

    /// Claims the name; when another process holds it, calls its Run with `arguments` and
    /// `activationToken` (the desktop's token of this launch, for raising the window) and waits
    /// for its answer, with no time limit: `stillWaiting` is called once when it has not come
    /// after `stillWaitingAfterMs`. When the holder ends first, the name is claimed again. Two
    /// launches at the same moment: exactly one becomes First, the other hands over.
    Outcome claimOrHandOver(const QStringList& arguments, const QString& activationToken,
                            const std::function<void()>& stillWaiting = {},
                            int stillWaitingAfterMs = 10000);
    /// Why the hand-over failed (NoAnswer).
    QString error() const { return error_; }

    /// Once First: each later launch's arguments go to `receiver`, on the UI thread, in the
    /// order they came, and the launch is answered once the receiver acted on them. Launches
    /// that arrive before are kept and offered to it at once. `receiver` outlives this.
    void serve(LaunchReceiver& receiver);

    /// A launch arrived (called from the bus object); `invocation` is answered once it was
    /// acted on, and dropped unanswered when this ends first.
    void arrived(const QStringList& arguments, const QString& token, _GDBusMethodInvocation* invocation);

private:
    struct Bus;
    struct Waiting {
        QStringList arguments;
        QString token;
        _GDBusMethodInvocation* invocation;
    };
    void offerWaiting();

    QString busName_;
    Bus* bus_ = nullptr;
    QString error_;
    LaunchReceiver* receiver_ = nullptr;
    std::deque<Waiting> waiting_;
    std::unique_ptr<QTimer> offer_;  // the next offer of the waiting launches
    bool offering_ = false;
};
