#include "browser/BackgroundListing.h"

#include <QThread>

#include <algorithm>
#include <memory>
#include <utility>

namespace {
// Threads that examine a large folder's files and build its sort keys: the folder is in the
// page cache as a rule, so the work is the CPU's, and a few cores list it several times faster.
const int ListingThreads = std::clamp(QThread::idealThreadCount(), 1, 4);
// Fewer rows than this are freed at once: a few milliseconds.
constexpr size_t FreedInBackgroundRows = 20000;
}  // namespace

BackgroundListing::BackgroundListing(Listed listed, QObject* parent)
    : QObject(parent),
      listed_(std::move(listed)),
      work_([this](FolderListing listing) {
          if (listed_) listed_(std::move(listing));
      }) {}

BackgroundListing::~BackgroundListing() {
    for (FolderListing& dropped : work_.cancel()) letGo(std::move(dropped.rows));
}

void BackgroundListing::start(const QString& folder, const QString& mask, int kbm,
                              const QLocale& locale) {
    cancel();
    work_.start([folder, mask, kbm, locale](const BackgroundStop& stopped) {
        const NameOrder order(locale);  // this thread's own collator
        return listFolderRows(folder, mask, kbm, order, locale, stopped, ListingThreads);
    });
}

void BackgroundListing::cancel() {
    for (FolderListing& dropped : work_.cancel()) letGo(std::move(dropped.rows));
}

void BackgroundListing::waitForListing() { work_.wait(); }

void BackgroundListing::letGo(std::vector<FileListRow> rows) {
    // Rows share their texts only through atomic reference counts, so any thread may free them.
    if (rows.size() < FreedInBackgroundRows) return;
    auto held = std::make_shared<std::vector<FileListRow>>(std::move(rows));
    QtConcurrent::task([held]() mutable { held.reset(); })
        .onThreadPool(backgroundPool())
        .withPriority(int(BackgroundPriority::Batch))
        .spawn(QtConcurrent::FutureResult::Ignore);
}
