#pragma once
#include "core/BackgroundWork.h"
#include "playlists/PlayListModel.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

/// How long closing waits for lengths still being measured.
inline constexpr int ClosingWaitForLengthsMs = 100;

// Measures the lengths of entries already in the play list, in the background, so that a
// list of many files can be used while its lengths come in. The background pool reads them
// (from headers), one work per batch of files, behind every read and listing; the results come
// back to the UI thread in batches (those in by then taken together) and fill the entries (found by key, so they follow moved rows) and with them the
// model's total. A file the worker cannot measure is measured afterwards on the UI thread by
// the device, one file per turn of the event loop.
//
// The worker's function must be safe on many threads at once: it may read files, never
// shared state.
//
// Every run belongs to a generation (BackgroundWork): cancel() (a list switched, cleared or
// closed) starts a new one, and results of an older one are dropped.
// A result that gives an entry a length it did not have marks the list modified (the model's
// setLengths does): a file that cannot be measured keeps 0 and marks nothing.
class LengthMeasurement : public QObject {
    Q_OBJECT
public:
    struct Job {
        std::uint64_t key = 0;  // the entry's key
        int row = -1;           // where it sits now (a hint)
        QString path;
    };
    /// Runs on the workers, many at once: the length in ms, or -1 when the file must go to
    /// the device. Throws nothing.
    using WorkerMeasure = std::function<int(const QString& path)>;
    /// Measures on the UI thread; throws nothing (0 for a file it cannot measure).
    using DeviceMeasure = std::function<int(const QString& path)>;

    explicit LengthMeasurement(PlayListModel& model, QObject* parent = nullptr);
    ~LengthMeasurement() override;

    /// Adds `jobs` to the running measurement (or starts one): `worker` on the pool, `device`
    /// for the files it leaves.
    void measure(std::vector<Job> jobs, WorkerMeasure worker, DeviceMeasure device);
    /// Drops whatever is not measured yet; no result of the measurement so far arrives.
    void cancel();
    /// Waits up to `ms` for the workers, applies what they measured and drops the rest (the
    /// entries not measured keep length 0). For closing.
    void finishWithin(int ms);

    bool busy() const { return done_ < total_; }
    /// Whether no worker task is queued or running (results may still wait in the event loop).
    bool workersIdle() const { return work_.idle(); }
    int done() const { return done_; }
    int total() const { return total_; }
    /// The current generation: it changes with every cancel(), so work planned for a list can
    /// tell whether that list is still the one measured.
    std::uint64_t generation() const { return generation_; }

    /// Files per worker task.
    static constexpr int BatchFiles = 256;

signals:
    /// A batch of lengths is in (the model has it).
    void progress(int done, int total);
    /// The last length of the run is in.
    void finished();

private:
    struct Result {
        Job job;
        int ms = -1;  // -1: the headers did not tell
    };
    void arrived(std::vector<Result> batch);
    void takeResults();
    void measureOnDevice();
    void countDone(int files);

    PlayListModel& model_;
    std::uint64_t generation_ = 1;
    std::vector<Result> arrived_;  // batches in, for the one takeResults() posted
    bool takePosted_ = false;
    int done_ = 0;
    int total_ = 0;
    DeviceMeasure device_;
    std::deque<Job> onDevice_;  // files whose headers did not tell
    QTimer deviceTurn_;
    BackgroundWork<std::vector<Result>> work_{
        [this](std::vector<Result> batch) { arrived(std::move(batch)); }, BackgroundPriority::Batch};
};
