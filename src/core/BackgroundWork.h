#pragma once
#include <QDeadlineTimer>
#include <QFuture>
#include <QObject>
#include <QThread>
#include <QThreadPool>
#include <QtConcurrent/qtconcurrenttask.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

/// The one pool of worker threads every background work of the program shares (the bus
/// hand-over of the device aside, which runs on GStreamer's own threads). See BackgroundWork.
QThreadPool& backgroundPool();

/// Where a work goes in the pool's queue: a read or a listing a user waits for goes ahead of
/// every batch of lengths, so it waits for no more than the batches already running.
enum class BackgroundPriority { Batch = 0, Command = 1 };

/// Asked by a work now and then: true once the work was superseded or dropped, so it may stop
/// early (its result is dropped anyway).
class BackgroundStop {
public:
    BackgroundStop(std::shared_ptr<const std::atomic<std::uint64_t>> current, std::uint64_t own)
        : current_(std::move(current)), own_(own) {}
    bool operator()() const { return current_->load() != own_; }

private:
    std::shared_ptr<const std::atomic<std::uint64_t>> current_;
    std::uint64_t own_;
};

// Work on the shared pool whose results its owner takes on the UI thread: QtConcurrent runs
// each work, and its QFuture's continuation brings the result to the thread that made this
// object, a turn of its event loop later, through `Done`. Every work belongs to a generation:
// cancel() begins a new one, and a result of an older generation never arrives (its work is
// told to stop through BackgroundStop). Nothing arrives once this object is gone: results
// are delivered in a context object it owns.
//
// A work must touch no state its owner shares: it gets what it needs by value and returns
// its result. It throws nothing.
template <typename T>
class BackgroundWork {
    using Future = QFuture<std::shared_ptr<T>>;

public:
    /// Called on the UI thread with the result of a work of the present generation, once.
    using Done = std::function<void(T result)>;
    using Work = std::function<T(const BackgroundStop& stopped)>;

    explicit BackgroundWork(Done done, BackgroundPriority priority = BackgroundPriority::Command)
        : done_(std::move(done)), priority_(priority) {}
    /// Drops every work and waits for those running or queued (a work that asks BackgroundStop
    /// stops at its next step).
    ~BackgroundWork() {
        cancel();
        for (Future& f : started_) f.waitForFinished();
        const std::lock_guard lock(link_->mutex);
        link_->context = nullptr;  // what it posted already goes with it
    }
    BackgroundWork(const BackgroundWork&) = delete;
    BackgroundWork& operator=(const BackgroundWork&) = delete;

    /// Queues `work` in the present generation; results arrive in the order the works end.
    void start(Work work) {
        std::erase_if(started_, [](const Future& f) { return f.isFinished(); });
        const std::uint64_t id = ++lastId_;
        BackgroundStop stop(generation_, generation_->load());
        // The result travels in a shared pointer, so the UI thread moves it out without a copy
        // (QFuture::takeResult would leave the future unfinished for good in Qt 6.4).
        Future future = QtConcurrent::task([work = std::move(work), stop] {
                            auto result = std::make_shared<T>(work(stop));
                            // A result dropped meanwhile is let go here, off the UI thread.
                            if (stop()) result.reset();
                            return result;
                        })
                                .onThreadPool(backgroundPool())
                                .withPriority(int(priority_))
                                .spawn();
        pending_.emplace(id, future);
        started_.push_back(future);
        // On the worker, as the work ends (or here, when it has ended already): a queued call
        // into the context, made under the link's lock, so never into a context gone.
        (void)future.then([link = link_, this, id](Future finished) {
            const std::lock_guard lock(link->mutex);
            if (!link->context) return;
            QMetaObject::invokeMethod(
                link->context, [this, id, finished] { deliver(id, finished); },
                Qt::QueuedConnection);
        });
    }
    /// Drops every pending work: no result of the generation so far arrives. Gives back the
    /// results that had ended but not arrived yet, for their owner to let go where it likes.
    std::vector<T> cancel() {
        ++*generation_;
        std::vector<T> ended;
        for (auto& [id, future] : std::exchange(pending_, {})) {
            // One still running or queued runs on, told to stop; its result is let go there.
            if (std::shared_ptr<T> result = endedResult(future)) ended.push_back(std::move(*result));
        }
        return ended;
    }
    /// Whether a work was started and its result has neither arrived nor been dropped.
    bool pending() const { return !pending_.empty(); }
    /// Whether no work of this object is queued or running (results may still be on their way).
    bool idle() const {
        for (const Future& f : started_)
            if (!f.isFinished()) return false;
        return true;
    }
    /// Waits for every pending work and hands its result over now, as its arrival would (a
    /// work still queued runs on this thread). At once when none is pending.
    void wait() {
        while (!pending_.empty()) {
            const auto first = pending_.begin();
            Future future = first->second;
            future.waitForFinished();
            deliver(first->first, future);
        }
    }
    /// Waits up to `ms` for the pending works, then hands over the results of those that have
    /// ended; the others stay pending.
    void waitFor(int ms) {
        const QDeadlineTimer deadline(ms);
        const auto allEnded = [this] {
            for (const auto& [id, future] : pending_)
                if (!future.isFinished()) return false;
            return true;
        };
        // QFuture has no timed wait; a millisecond's poll is close enough for the one caller
        // (closing the window).
        while (!allEnded() && !deadline.hasExpired()) QThread::msleep(1);
        std::vector<std::pair<std::uint64_t, Future>> ended;
        for (const auto& [id, future] : pending_)
            if (future.isFinished()) ended.emplace_back(id, future);
        for (auto& [id, future] : ended) deliver(id, future);
    }

private:
    static std::shared_ptr<T> endedResult(const Future& future) {
        if (!future.isFinished() || future.isCanceled() || future.resultCount() == 0) return {};
        return future.result();
    }
    void deliver(std::uint64_t id, const Future& future) {
        const auto it = pending_.find(id);
        if (it == pending_.end()) return;  // dropped, or handed over by a wait
        pending_.erase(it);
        if (std::shared_ptr<T> result = endedResult(future)) done_(std::move(*result));
    }

    Done done_;
    BackgroundPriority priority_;
    std::shared_ptr<std::atomic<std::uint64_t>> generation_ =
        std::make_shared<std::atomic<std::uint64_t>>(1);
    std::uint64_t lastId_ = 0;
    std::map<std::uint64_t, Future> pending_;  // by start order
    std::vector<Future> started_;              // every work not known to have ended
    // The results are delivered as queued calls into context_, on its thread, and never once it
    // is gone (Qt 6.4's QFuture::then(context) reads its context on the worker unguarded, so
    // the link between the workers and the context is ours).
    QObject context_;
    struct Link {
        std::mutex mutex;
        QObject* context = nullptr;  // guarded by mutex; null once the owner goes
    };
    std::shared_ptr<Link> link_ = [this] {
        auto link = std::make_shared<Link>();
        link->context = &context_;
        return link;
    }();
};
