/*
 * Turns a folder change into list rows and panel texts. Requests meet in ListFolder, which either
 * fills the model before it returns or starts a background listing whose result comes back through
 * showListed; a zero-interval timer then adds the rows left over. A hold count gates all of this:
 * while it is above zero, requests park in waiting_ and results in arrivedWhileHeld_, and the last
 * release in holdListing picks them up again.
 */
#include "browser/FileBrowser.h"

#include "browser/BackgroundListing.h"
#include "browser/CdListing.h"
#include "browser/FileListModel.h"
#include "browser/FileListView.h"
#include "browser/FolderListing.h"
#include "browser/SizeUnits.h"
#include "core/TSettings.h"
#include "widgets/DirTree.h"
#include "platform/FileNames.h"
#include "platform/Timer.h"

#include <QAction>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QTreeView>
#include <algorithm>
#include <utility>

FileBrowser::FileBrowser(const Widgets& widgets, FileListModel& model, TSettings& settings,
                         QObject* parent)
    : QObject(parent), w_(widgets), model_(model), settings_(settings) {
    connect(w_.dirtree1, &DirTree::OnChange, this, &FileBrowser::dirtree1Change);
    connect(w_.FolderTimer, &Timer::timeout, this, &FileBrowser::FolderTimerTimer);
    FileListView::setUp(*w_.ListView1, model_);
    // Connected after setUp, because a Qt view gets a new selection model when its model is set.
    connect(w_.ListView1->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &FileBrowser::ListView1Change);
    // Renames and removals change the rows without a new selection.
    connect(&model_, &QAbstractItemModel::rowsRemoved, this, &FileBrowser::ListView1Change);
    background_ = std::make_unique<BackgroundListing>(
        [this](FolderListing listing) { showListed(std::move(listing)); });
    nextRows_.setInterval(0);
    connect(&nextRows_, &QTimer::timeout, this, &FileBrowser::showNextRows);
}

FileBrowser::~FileBrowser() = default;

void FileBrowser::dirtree1Change() {
    w_.FolderTimer->setEnabled(false);
    w_.cbDir->setEditText(w_.dirtree1->Directory());
    // A period of 0 could never fire: it means "list at once".
    if (w_.FolderTimer->interval() <= 0) FolderTimerTimer();
    else w_.FolderTimer->setEnabled(true);
}

void FileBrowser::FolderTimerTimer() {
    // A direct call, as from refillList, also ends a delay still running, so the folder is not
    // listed a second time.
    w_.FolderTimer->setEnabled(false);
    ListFolder(w_.dirtree1->Directory(), QStringLiteral("*.*"));
}

void FileBrowser::holdListing(bool held) {
    if (held) {
        ++holds_;
        return;
    }
    // Holds nest: with two open, the first release leaves 1 and returns, the second reaches 0 and
    // goes on. A release without a hold is ignored.
    if (holds_ == 0 || --holds_ > 0) return;
    // A parked request goes before a parked result, which belongs to an older request and is
    // dropped in ListFolder.
    if (waiting_) {
        const Request r = *std::exchange(waiting_, std::nullopt);
        ListFolder(r.folder, r.mask);
    } else if (arrivedWhileHeld_) {
        showListed(*std::exchange(arrivedWhileHeld_, std::nullopt));
    } else if (model_.waitingCount() > 0) {
        nextRows_.start();
    }
}

bool FileBrowser::listingArrives() const {
    return background_->running() || arrivedWhileHeld_ || model_.waitingCount() > 0;
}

void FileBrowser::completeListing() {
    if (holds_ > 0) return;
    // The timer goes first, since the listing it asks for may itself run in the background and
    // must have started before the wait below.
    if (w_.FolderTimer->isRunning()) FolderTimerTimer();
    background_->waitForListing();  // its rows come through showListed
    if (model_.waitingCount() == 0) return;
    nextRows_.stop();
    model_.showWaitingRows(model_.waitingCount());
}

void FileBrowser::ListFolder(const QString& folder, const QString& mask) {
    if (holds_ > 0) {
        waiting_ = Request{folder, mask};
        return;
    }
    // Whatever an earlier listing has still to show belongs to it, not to this folder.
    background_->cancel();
    if (arrivedWhileHeld_) background_->letGo(std::move(arrivedWhileHeld_->rows));
    // Moving the rows out leaves the optional engaged; without the reset, listingArrives would
    // stay true and a later release could show an emptied listing.
    arrivedWhileHeld_.reset();
    nextRows_.stop();
    if (!w_.dirtree1->isAudioCdFolder(folder) && isLargeFolder(folder)) {
        listInBackground(folder, mask);
        return;
    }
    QWidget* view = w_.ListView1;
    // Painting returns to the state found here, so a view whose updates a caller switched off
    // stays that way.
    const bool painting = view->updatesEnabled();
    view->setUpdatesEnabled(false);
    FolderListing listing =
        w_.dirtree1->isAudioCdFolder(folder)
            ? cdTrackRows(w_.dirtree1->audioCdToc(), folder, settings_.KBM,
                          w_.dirtree1->audioCdTime(), model_.order())
            : listFolderRows(folder, mask, settings_.KBM, model_.order());
    background_->letGo(model_.setRows(std::move(listing.rows)));
    view->setUpdatesEnabled(painting);
    writeTotals(listing.byteTotal, listing.fileCount);
}

void FileBrowser::listInBackground(const QString& folder, const QString& mask) {
    background_->letGo(model_.setRows({}));
    writeTotals(0, 0);
    background_->start(folder, mask, settings_.KBM, model_.order().locale());
}

void FileBrowser::showListed(FolderListing listing) {
    if (holds_ > 0) {
        if (arrivedWhileHeld_) background_->letGo(std::move(arrivedWhileHeld_->rows));
        arrivedWhileHeld_ = std::move(listing);
        return;
    }
    background_->letGo(model_.setRows(std::move(listing.rows), ShownRowsPerStep));
    writeTotals(listing.byteTotal, listing.fileCount);
    if (model_.waitingCount() > 0) nextRows_.start();
}

void FileBrowser::showNextRows() {
    // The hold is tested first, so no row is added during a walk; holdListing starts the timer
    // again. Of 50,000 rows, showListed shows 20,000, the first turn adds 20,000, and the second
    // adds 10,000 and stops the timer.
    if (holds_ > 0 || model_.showWaitingRows(ShownRowsPerStep) == 0 || model_.waitingCount() == 0)
        nextRows_.stop();
}

void FileBrowser::writeTotals(qint64 bytes, int files) {
    w_.pnTotal->setText(formatTotalsText(bytes, files, settings_.KBM));
    // A model reset clears the selection without a selectionChanged signal, so the selection panel
    // is rewritten here.
    ListView1Change();
}

void FileBrowser::ListView1Change() {
    QModelIndexList picked = w_.ListView1->selectionModel()->selectedRows();
    qint64 sum = 0;
    int count = 0;
    for (const QModelIndex& i : picked) {
        if (i.row() >= model_.count()) continue;
        sum += model_.row(i.row()).ByteSize;
        ++count;
    }
    const bool any = count > 0;
    w_.OPEN->setEnabled(any);
    w_.PRINT->setEnabled(any);
    w_.pnCurrent->setText(formatSelectionText(sum, count, settings_.KBM));
}

void FileBrowser::Rereadtree1Click() { w_.dirtree1->RereadTree(); }

QString FileBrowser::presentFolder() const {
    QString folder = w_.dirtree1->Directory();
    // The settings file is UTF-8 text: a folder whose path holds other bytes could only be
    // stored as a path that names no folder, so the nearest folder above it that it can hold
    // is kept instead.
    while (FileNames::holdsRawBytes(folder)) {
        // The search starts before the closing slash: "/a/b/" is searched back from index 3, the
        // slash at 2 is found and "/a/" remains. Each pass shortens the path, so the loop ends.
        const qsizetype cut = folder.lastIndexOf('/', folder.size() - 2);
        folder = cut < 0 ? QStringLiteral("/") : folder.left(cut + 1);
    }
    return folder;
}

void FileBrowser::setHotTrack(bool on) {
    w_.dirtree1->setHotTrack(on);
    FileListView::setHotTrack(*w_.ListView1, on);
}
