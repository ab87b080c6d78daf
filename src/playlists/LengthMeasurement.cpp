/*
 * Splits the jobs into batches for the worker pool and brings the answers into the model.
 * measure() queues the batches, arrived() collects finished ones, and takeResults() writes their
 * lengths and passes files with a negative answer on to measureOnDevice(). Both of these report to
 * countDone(), which ends the run once done_ reaches total_.
 */
#include "playlists/LengthMeasurement.h"

#include <QMetaObject>

#include <iterator>

LengthMeasurement::LengthMeasurement(PlayListModel& model, QObject* parent)
    : QObject(parent), model_(model) {
    // Interval 0 fires once per turn of the event loop, so other events get handled between two
    // files.
    deviceTurn_.setInterval(0);
    connect(&deviceTurn_, &QTimer::timeout, this, &LengthMeasurement::measureOnDevice);
}

LengthMeasurement::~LengthMeasurement() = default;  // the work waits; each batch stops at its next file

void LengthMeasurement::measure(std::vector<Job> jobs, WorkerMeasure worker, DeviceMeasure device) {
    if (jobs.empty()) return;
    device_ = std::move(device);
    total_ += int(jobs.size());
    for (size_t from = 0; from < jobs.size(); from += BatchFiles) {
        // With 600 jobs the batches are 0-255, 256-511 and 512-599.
        const size_t to = std::min(jobs.size(), from + BatchFiles);
        std::vector<Job> batch(std::make_move_iterator(jobs.begin() + from),
                               std::make_move_iterator(jobs.begin() + to));
        work_.start([worker, batch = std::move(batch)](const BackgroundStop& stopped) {
            std::vector<Result> out;
            out.reserve(batch.size());
            for (const Job& job : batch) {
                if (stopped()) break;  // cancelled: stop early, the batch is dropped
                out.push_back({job, worker(job.path)});
            }
            return out;
        });
    }
}

void LengthMeasurement::arrived(std::vector<Result> batch) {
    arrived_.insert(arrived_.end(), std::make_move_iterator(batch.begin()),
                    std::make_move_iterator(batch.end()));
    if (takePosted_) return;
    // Queued behind the batches already in the event loop, so they are taken together.
    takePosted_ = true;
    QMetaObject::invokeMethod(this, &LengthMeasurement::takeResults, Qt::QueuedConnection);
}

void LengthMeasurement::takeResults() {
    takePosted_ = false;
    // Leaves arrived_ empty, so a batch coming in later posts a new call.
    std::vector<Result> results = std::exchange(arrived_, {});
    if (results.empty()) return;  // cancelled since
    std::vector<PlayListModel::MeasuredLength> lengths;
    lengths.reserve(results.size());
    int measured = 0;
    for (Result& r : results) {
        // Not counted as done yet: measureOnDevice() counts the file, which keeps busy() true
        // until then.
        if (r.ms < 0) {
            onDevice_.push_back(std::move(r.job));
            continue;
        }
        lengths.push_back({r.job.key, r.job.row, r.ms});
        ++measured;
    }
    model_.setLengths(lengths);
    if (!onDevice_.empty()) deviceTurn_.start();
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
    // cancel() has zeroed both counters, so counting this file would leave done_ at 1 with total_
    // at 0.
    if (generation != generation_) return;  // cancelled while the device measured
    if (ms != 0) model_.setLengths({{job.key, job.row, ms}});
    if (onDevice_.empty()) deviceTurn_.stop();
    // Counted even when ms is 0, or done_ would never reach total_.
    countDone(1);
}

void LengthMeasurement::countDone(int files) {
    if (files == 0) return;
    done_ += files;
    emit progress(done_, total_);
    if (done_ == total_) {
        // Reset before the signal, so a slot of finished() sees busy() false and can start a new
        // run from zero.
        done_ = total_ = 0;
        emit finished();
    }
}

void LengthMeasurement::cancel() {
    ++generation_;
    work_.cancel();
    arrived_.clear();
    onDevice_.clear();
    deviceTurn_.stop();
    done_ = total_ = 0;
}

void LengthMeasurement::finishWithin(int ms) {
    if (!busy()) return;
    work_.waitFor(ms);
    // Called directly, without waiting for the queued call; cancel() then also drops the files
    // this just left for the device.
    takeResults();
    cancel();
}
