#pragma once
#include "browser/FolderListing.h"
#include "browser/FolderListingControl.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>
#include <optional>

class BackgroundListing;
class DirTree;
class FileListModel;
class QAction;
class QComboBox;
class QLabel;
class QTreeView;
class Timer;
struct UserSettings;

// The folder listing: a folder change in the tree lists that folder's files after the folder
// delay, the totals panel sums the folder, the selection panel sums the selected rows and
// switches Open and Print on or off.
//
// A large folder (isLargeFolder) is listed in the background: the list empties at once, the
// worker reads and sorts the folder, and its rows are then shown in steps of ShownRowsPerStep,
// one step a turn of the event loop, so the window never waits for the folder. While it is
// read the totals panel shows the empty list's totals; from the moment it is read, the whole
// folder's. Every other folder (and the audio CD) is listed at once.
class FileBrowser : public QObject, public FolderListingControl {
    Q_OBJECT
public:
    struct Widgets {
        DirTree* dirtree1;
        QComboBox* cbDir;        // its edit text shows the present folder
        QTreeView* ListView1;    // shows the FileListModel
        QLabel* pnTotal;
        QLabel* pnCurrent;
        QAction* OPEN;
        QAction* PRINT;
        Timer* FolderTimer;      // one shot; its period (FolderTime × 100 ms) is set by ApplyOptions
    };

    /// Sets ListView1 up over `model` (FileListView::setUp) and listens to the tree's OnChange,
    /// the timer and the list's selection. Nothing is owned.
    FileBrowser(const Widgets& widgets, FileListModel& model, UserSettings& settings,
                QObject* parent = nullptr);

    /// The tree's selection moved: show the folder in the folder box and (re)start the delay.
    /// With a period of 0 the folder is listed at once.
    void dirtree1Change();
    /// The delay ran out (or another part wants the list refilled now): list the present folder.
    void FolderTimerTimer();
    /// Refills the list with the files of `folder` matching `mask` ("*.*": all) and writes the
    /// totals panel in the unit of Settings.KBM. A folder that cannot be read gives no rows.
    /// The audio CD's root lists one TrackNN.cda row per track. A large folder's rows arrive
    /// after this returns; a listing still arriving is dropped.
    void ListFolder(const QString& folder, const QString& mask);
    /// While held, the list keeps its rows: a listing asked for meanwhile waits, and the last
    /// one asked for is done when the last hold ends; the rows of a large folder still to be
    /// shown wait too. Commands that walk over the listed files hold it, so the rows they
    /// name stay the rows shown.
    void holdListing(bool held) override;
    /// Lists the present folder again at once (FolderTimerTimer).
    void refillList() override { FolderTimerTimer(); }
    /// Whether a large folder's rows are still being read or shown.
    bool listingArrives() const;
    /// Makes the rows shown the whole listing of the folder picked last, for a command on them:
    /// a folder still waiting for the folder delay is listed now, a large folder still read in
    /// the background is waited for, and its rows still to be shown are shown at once. Nothing
    /// while the listing is held: the walk holding it acts on the rows it took, and what waits
    /// follows when it ends.
    void completeListing();

    /// Rows a step adds to the list while a large folder's rows are shown.
    static constexpr int ShownRowsPerStep = 20000;
    /// Rewrites the selection panel and the enabled state of OPEN and PRINT.
    void ListView1Change();
    /// "Reread tree": rebuilds the tree, which reselects its folder and so lists it again.
    void Rereadtree1Click();

    /// The tree's present folder ("?" for none): what is saved as LastDir. A folder whose path
    /// holds bytes that are not UTF-8 (FileNames.h) gives the nearest folder above it whose
    /// path does not.
    QString presentFolder() const;
    /// HotTrack of the tree and of the list, as ApplyOptions sets it.
    void setHotTrack(bool on);

    ~FileBrowser() override;

private:
    void listInBackground(const QString& folder, const QString& mask);
    void showListed(FolderListing listing);
    void showNextRows();
    void writeTotals(qint64 bytes, int files);

    Widgets w_;
    FileListModel& model_;
    UserSettings& settings_;
    int holds_ = 0;
    struct Request {
        QString folder, mask;
    };
    std::optional<Request> waiting_;  // a listing asked for during a hold
    std::unique_ptr<BackgroundListing> background_;
    std::optional<FolderListing> arrivedWhileHeld_;
    QTimer nextRows_;  // the next step of a large folder's rows
};
