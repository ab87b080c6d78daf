#pragma once
#include "platform/CdIdentity.h"
#include "widgets/DirTreeModel.h"

#include <QHash>
#include <QTreeView>

class HotTrackDelegate;

// The folder tree: the file system root "/", the home folder and each mounted removable or
// external volume, with their folders read from disk as they are reached. Paths are
// absolute, in their real case, ending with "/"; "?" stands for no folder.
class DirTree : public QTreeView {
    Q_OBJECT
public:
    explicit DirTree(QWidget* parent = nullptr);
    ~DirTree() override;

    /// The selected folder's path, or "?" when no folder is selected.
    QString Directory() const;

    /// Selects the folder `path` names. "?" is ignored; a missing trailing "/" is added. A
    /// folder that does not exist is ignored (a root is selected even then). Each level is
    /// matched exactly or else by the one folder that matches it without regard to case;
    /// unread levels are read on the way; the folder is selected and scrolled to the top.
    /// When any level is missing the selection stays as it was.
    void setDirectory(const QString& path);

    /// Rebuilds the tree from the present roots and selects again the folder that was
    /// selected; if it is gone, its root; if still nothing, the first root that is not
    /// removable, at the folder last selected under it or else at the root itself.
    void RereadTree();

    /// During a drag over the tree: the path of the folder under the pointer, the drop
    /// target; the empty text when there is none.
    QString DropTargetFolder() const { return dropTarget_; }

    bool HotTrack() const;
    void setHotTrack(bool on);

    /// Where the audio CD is looked for: a drive's device node or a .cue image; empty (the
    /// default) means the system's default drive. A disc found there is one more root, whose
    /// path is the source followed by "/". Takes effect at once (rebuilding the tree).
    void setCdSource(const QString& source);
    QString cdSource() const { return cdSource_; }
    /// True when `folder` is the audio CD's root, whose listing is its tracks.
    bool isAudioCdFolder(const QString& folder) const;
    /// The table of contents read at the last build; empty when no disc was found.
    const CdToc& audioCdToc() const { return cdToc_; }
    /// When the disc was last changed as far as the system knows (seconds since 1970): the
    /// image file's or the drive node's modification time.
    qint64 audioCdTime() const { return cdTime_; }

    /// The roots' paths in tree order (e.g. "/", the home folder).
    QStringList rootPaths() const;

    DirTreeModel* dirModel() const { return model_; }

signals:
    /// After each change of the selected folder, once the tree is built (never while a
    /// rebuild runs).
    void OnChange();
    /// A drag moves over the tree; DropTargetFolder() is set. Accept the event to allow
    /// the drop; it is ignored when nobody does.
    void OnDragOver(QDragMoveEvent* event);
    /// A drop on the tree; DropTargetFolder() is still set while this runs.
    void OnDragDrop(QDropEvent* event);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void buildRoots();
    void readAudioCd(std::vector<DirTreeModel::RootSpec>& roots);
    bool selectNode(DirNode* node);
    DirNode* selectedNode() const;
    DirNode* rootFor(const QString& realPath) const;
    void selectionMoved();
    void updateDropTarget(const QPoint& pos);
    void clearDropTarget();

    DirTreeModel* model_;
    HotTrackDelegate* delegate_;
    bool building_ = false;
    QString dropTarget_;
    QHash<QString, QString> lastFolderOfRoot_;
    QString cdSource_;
    QString cdRoot_;  // path of the audio CD's root, empty when none
    CdToc cdToc_;
    qint64 cdTime_ = 0;  // root path -> folder last selected under it
};
