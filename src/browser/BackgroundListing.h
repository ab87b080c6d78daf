#pragma once
#include "browser/FolderListing.h"
#include "core/BackgroundWork.h"

#include <QLocale>
#include <QObject>
#include <QString>

#include <functional>
#include <vector>

// Lists a folder on the background pool (read, sizes, texts and the sort: everything
// listFolderRows does) and hands the finished listing to the UI thread. Each start() begins a
// new generation (BackgroundWork); a listing of an older one, or one cancelled, never
// arrives, and its worker stops at its next entries. The worker builds its own NameOrder from
// the locale given, so no collator is shared between threads.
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
    /// Waits for the running listing, if any, and hands it over at once (through `Listed`),
    /// as its arrival would.
    void waitForListing();
    /// Frees `rows` on a worker thread when they are many (freeing 300,000 rows takes the UI
    /// thread over a tenth of a second), at once otherwise.
    static void letGo(std::vector<FileListRow> rows);
    /// Whether a listing has been started and has not arrived (nor been dropped).
    bool running() const { return work_.pending(); }

private:
    Listed listed_;
    BackgroundWork<FolderListing> work_;
};
