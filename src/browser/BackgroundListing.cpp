#include "browser/BackgroundListing.h"

#include <QMetaObject>
#include <QThread>

#include <algorithm>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <utility>

namespace {
// Threads that examine a large folder's files and build its sort keys: the folder is in the
// page cache as a rule, so the work is the CPU's, and a few cores list it several times faster.
const int ListingThreads = std::clamp(QThread::idealThreadCount(), 1, 4);
// Fewer rows than this are freed at once: a few milliseconds.
constexpr size_t FreedInBackgroundRows = 20000;
}  // namespace

// What a worker hands to the UI thread: its listing, if it belongs to the present generation.
struct ListingHandOver {
    std::mutex mutex;
    std::optional<FolderListing> listing;  // guarded by mutex
    std::condition_variable arrived;       // a listing was handed over
    QObject* receiver = nullptr;           // guarded by mutex; null once the receiver goes
    std::atomic<std::uint64_t> generation{1};

    void deliver(std::uint64_t from, FolderListing done) {
        const std::lock_guard lock(mutex);
        if (from != generation || !receiver) return;
        listing = std::move(done);
        arrived.notify_all();
        QMetaObject::invokeMethod(receiver, "takeListing", Qt::QueuedConnection);
    }
    std::optional<FolderListing> take() {
        const std::lock_guard lock(mutex);
        return std::exchange(listing, std::nullopt);
    }
};

BackgroundListing::BackgroundListing(Listed listed, QObject* parent)
    : QObject(parent), listed_(std::move(listed)), handOver_(std::make_shared<ListingHandOver>()) {
    handOver_->receiver = this;
    // Two threads: a listing dropped in its sort (which does not stop early) does not hold up
    // the next folder's.
    pool_.setMaxThreadCount(2);
}

BackgroundListing::~BackgroundListing() {
    cancel();
    {
        const std::lock_guard lock(handOver_->mutex);
        handOver_->receiver = nullptr;
    }
    pool_.waitForDone();
}

void BackgroundListing::start(const QString& folder, const QString& mask, int kbm,
                              const QLocale& locale) {
    cancel();
    running_ = true;
    const std::uint64_t generation = handOver_->generation;
    pool_.start([handOver = handOver_, generation, folder, mask, kbm, locale] {
        const NameOrder order(locale);  // this thread's own collator
        const auto stopped = [&] { return handOver->generation != generation; };
        FolderListing listing =
            listFolderRows(folder, mask, kbm, order, locale, stopped, ListingThreads);
        if (!stopped()) handOver->deliver(generation, std::move(listing));
    });
}

void BackgroundListing::cancel() {
    ++handOver_->generation;
    std::optional<FolderListing> dropped = handOver_->take();
    if (dropped) letGo(std::move(dropped->rows));
    running_ = false;
}

void BackgroundListing::waitForListing() {
    if (!running_) return;
    {
        // The present generation's worker always hands its listing over: nothing else can
        // change the generation while the UI thread waits here.
        std::unique_lock lock(handOver_->mutex);
        handOver_->arrived.wait(lock, [this] { return handOver_->listing.has_value(); });
    }
    takeListing();  // the queued call that follows finds nothing
}

void BackgroundListing::letGo(std::vector<FileListRow> rows) {
    // Rows share their texts only through atomic reference counts, so any thread may free them.
    if (rows.size() < FreedInBackgroundRows) return;
    auto held = std::make_shared<std::vector<FileListRow>>(std::move(rows));
    pool_.start([held]() mutable { held.reset(); });
}

void BackgroundListing::takeListing() {
    std::optional<FolderListing> listing = handOver_->take();
    if (!listing) return;  // dropped since it was handed over
    running_ = false;
    if (listed_) listed_(std::move(*listing));
}
