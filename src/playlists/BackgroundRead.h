#pragma once
#include <QObject>
#include <QThreadPool>

#include <cstdint>
#include <functional>
#include <future>

// One read at a time on a worker thread, whose result its owner shows on the UI thread: when
// the read is done (done(), a queued call), or at once when a command needs the result first
// (wait()). The read writes its result where its owner gave it (a slot of its own per read, so
// a superseded read never writes into the next one's); it must touch no shared state.
//
// Every read belongs to a generation, as the device's bus hand-over does: start() and cancel()
// begin a new one, and the done() of an older read never comes.
class BackgroundRead : public QObject {
    Q_OBJECT
public:
    explicit BackgroundRead(QObject* parent = nullptr);
    /// Waits for a read still running (it cannot be stopped halfway); its done() never comes.
    ~BackgroundRead() override;

    /// Starts `read` on the worker; a read still pending is dropped. `read` throws nothing.
    void start(std::function<void()> read);
    /// A read was started and its owner has not taken it yet (taken() or cancel()).
    bool pending() const { return pending_; }
    /// Blocks until the pending read has finished; at once when none is pending.
    void wait();
    /// The owner took the result of the pending read: no done() follows.
    void taken();
    /// Drops the pending read: no done() follows, the owner never takes its result.
    void cancel() { taken(); }

    /// While held, a finished read waits for release before done() comes (the start-up reads
    /// are shown after the window's first show, which they must not delay).
    void hold() { held_ = true; }
    void release();

signals:
    /// The pending read has finished and is not held: the owner takes its result now.
    void done();

private:
    Q_INVOKABLE void finished(quint64 generation);

    QThreadPool pool_;  // one worker
    std::shared_future<void> running_;
    std::uint64_t generation_ = 0;
    bool pending_ = false;
    bool held_ = false;
    bool finishedWhileHeld_ = false;
};
