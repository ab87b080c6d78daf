#include "playlists/LengthMeasurement.h"

#include <QMetaObject>

#include <atomic>
#include <mutex>

// What the workers hand to the UI thread: measured lengths tagged with their generation.
// The receiver is called through one queued takeResults() at a time.
struct LengthHandOver {
    struct Result {
        LengthMeasurement::Job job;
        int ms = -1;  // -1: the headers did not tell
    };
    std::mutex mutex;
    std::vector<Result> results;   // guarded by mutex
    bool takePosted = false;       // guarded by mutex
    QObject* receiver = nullptr;   // guarded by mutex; null once the receiver goes
    std::atomic<std::uint64_t> generation{1};

    void deliver(std::uint64_t generation, std::vector<Result> batch) {
        const std::lock_guard lock(mutex);
        if (generation != this->generation || !receiver) return;
        results.insert(results.end(), std::make_move_iterator(batch.begin()),
                       std::make_move_iterator(batch.end()));
        if (takePosted) return;
        takePosted = true;
        QMetaObject::invokeMethod(receiver, "takeResults", Qt::QueuedConnection);
    }
    std::vector<Result> take() {
        const std::lock_guard lock(mutex);
        takePosted = false;
        return std::exchange(results, {});
    }
};

LengthMeasurement::LengthMeasurement(PlayListModel& model, QObject* parent)
    : QObject(parent), model_(model), handOver_(std::make_shared<LengthHandOver>()) {
    handOver_->receiver = this;
    deviceTurn_.setInterval(0);
    connect(&deviceTurn_, &QTimer::timeout, this, &LengthMeasurement::measureOnDevice);
}

LengthMeasurement::~LengthMeasurement() {
    cancel();
    {
        const std::lock_guard lock(handOver_->mutex);
        handOver_->receiver = nullptr;
    }
    pool_.waitForDone();  // each task stops at its next file
}

void LengthMeasurement::measure(std::vector<Job> jobs, WorkerMeasure worker, DeviceMeasure device) {
    if (jobs.empty()) return;
    device_ = std::move(device);
    total_ += int(jobs.size());
    const std::uint64_t generation = generation_;
    for (size_t from = 0; from < jobs.size(); from += BatchFiles) {
        const size_t to = std::min(jobs.size(), from + BatchFiles);
        std::vector<Job> batch(std::make_move_iterator(jobs.begin() + from),
                               std::make_move_iterator(jobs.begin() + to));
        pool_.start([handOver = handOver_, worker, generation, batch = std::move(batch)] {
            std::vector<LengthHandOver::Result> out;
            out.reserve(batch.size());
            for (const Job& job : batch) {
                if (handOver->generation != generation) return;  // cancelled: stop early
                out.push_back({job, worker(job.path)});
            }
            handOver->deliver(generation, std::move(out));
        });
    }
}

void LengthMeasurement::takeResults() {
    std::vector<LengthHandOver::Result> results = handOver_->take();
    if (results.empty()) return;  // cancelled since
    std::vector<PlayListModel::MeasuredLength> lengths;
    lengths.reserve(results.size());
    int measured = 0;
    for (LengthHandOver::Result& r : results) {
        if (r.ms < 0) {
            onDevice_.push_back(std::move(r.job));
            continue;
        }
        lengths.push_back({r.job.key, r.job.row, r.ms});
        ++measured;
    }
    const bool changed = model_.setLengths(lengths) > 0;
    if (!onDevice_.empty()) deviceTurn_.start();
    if (changed) emit learned();
    countDone(measured);
}

void LengthMeasurement::measureOnDevice() {
    if (onDevice_.empty()) {
        deviceTurn_.stop();
        return;
    }
    const Job job = std::move(onDevice_.front());
    onDevice_.pop_front();
    const std::uint64_t generation = generation_;
    const int ms = device_ ? device_(job.path) : 0;
    if (generation != generation_) return;  // cancelled while the device measured
    const bool changed = ms != 0 && model_.setLengths({{job.key, job.row, ms}}) > 0;
    if (onDevice_.empty()) deviceTurn_.stop();
    if (changed) emit learned();
    countDone(1);
}

void LengthMeasurement::countDone(int files) {
    if (files == 0) return;
    done_ += files;
    emit progress(done_, total_);
    if (done_ == total_) {
        done_ = total_ = 0;
        emit finished();
    }
}

void LengthMeasurement::cancel() {
    generation_ = ++handOver_->generation;
    handOver_->take();
    onDevice_.clear();
    deviceTurn_.stop();
    done_ = total_ = 0;
}

void LengthMeasurement::finishWithin(int ms) {
    if (!busy()) return;
    pool_.waitForDone(ms);
    takeResults();
    cancel();
}
