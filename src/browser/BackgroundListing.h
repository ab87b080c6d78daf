#pragma once
#include "browser/FolderListing.h"

#include <QLocale>
#include <QObject>
#include <QString>
#include <QThreadPool>

#include <cstdint>
#include <functional>
#include <memory>

struct ListingHandOver;

// Lists a folder on a worker thread (read, sizes, texts and the sort: everything
// listFolderRows does) and hands the finished listing to the UI thread. Each start() begins a
// new generation; a listing of an older one, or one cancelled, never arrives, as the device's
// bus hand-over drops the messages of a closed stream. The worker builds its own NameOrder
// from the locale given, so no collator is shared between threads.
class BackgroundListing : public QObject {
    Q_OBJECT
public:
    /// Called on the UI thread with the listing of the latest start().
    using Listed = std::function<void(FolderListing listing)>;

    explicit BackgroundListing(Listed listed, QObject* parent = nullptr);
    /// Stops the running listing and waits for its worker (which stops at its next entries).
    ~BackgroundListing() override;

    /// Lists `folder` (see listFolderRows) in the background, in the order of `locale` with
    /// dates in its short format; a listing still running is dropped.
    void start(const QString& folder, const QString& mask, int kbm, const QLocale& locale);
    /// Drops the running listing, if any: nothing arrives from it.
    void cancel();
    /// Waits for the running listing, if any, and hands it over now (through `Listed`), as
    /// its arrival would.
    void waitForListing();
    /// Frees `rows` on a worker thread when they are many (freeing 300,000 rows takes the UI
    /// thread over a tenth of a second), at once otherwise.
    void letGo(std::vector<FileListRow> rows);
    /// Whether a listing has been started and has not arrived (nor been dropped).
    bool running() const { return running_; }

private:
    Q_INVOKABLE void takeListing();

    Listed listed_;
    QThreadPool pool_;
    std::shared_ptr<ListingHandOver> handOver_;
    bool running_ = false;
};
