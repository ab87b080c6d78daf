#pragma once
#include "core/BackgroundWork.h"

#include <QObject>

#include <cstdint>
#include <functional>

// One read at a time on the background pool, whose result its owner shows on the UI thread:
// when the read is done (done(), a queued call), or at once when a command needs the result
// first (wait()). The read writes its result where its owner gave it (a slot of its own per
// read, so a superseded read never writes into the next one's); it must touch no shared state.
//
// Every read belongs to a generation (BackgroundWork): start() and cancel() begin a new one,
// and the done() of an older read never comes.
class BackgroundRead : public QObject {
    Q_OBJECT
public:
    explicit BackgroundRead(QObject* parent = nullptr);
    /// Waits for a read still running (it cannot be stopped halfway); its done() never comes.
    ~BackgroundRead() override;

    /// Starts `read` on the pool; a read still pending is dropped. `read` throws nothing.
    void start(std::function<void()> read);
    /// A read was started and its owner has not taken it yet (taken() or cancel()).
    bool pending() const { return work_.pending() || ended_; }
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
    void ended();
    void postDone();  // done() a turn later, unless the read is taken or held by then

    BackgroundWork<bool> work_{[this](bool) { ended(); }};
    std::uint64_t reads_ = 0;  // counts start() and taken(): a posted done() of another is dropped
    bool ended_ = false;       // the pending read has finished, its owner has not taken it
    bool held_ = false;
    bool waiting_ = false;     // in wait(): done() comes a turn later
};
