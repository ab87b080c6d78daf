#pragma once
#include "core/CommandGate.h"
#include "platform/Timer.h"
#include "playlists/BackgroundRead.h"
#include "playlists/LibraryTreeModel.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

struct AppState;
class CurrentPlayList;
class Dialogs;
class PlayControl;
class Shell;
class QAction;
class QMenu;
class QTreeView;

// The play-list library: the tree TreeView1 of the folders below PlayListDir, switching the
// current play list when the selection settles, creating, renaming and deleting library
// folders (drops on its nodes are LibraryTransfer's). Keeps tree, disk and PlayListFile in step.
class Library : public QObject, private LibraryNodeRename {
    Q_OBJECT
public:
    struct Widgets {
        QTreeView* TreeView1 = nullptr;
        QMenu* PlayTreePopup = nullptr;
        QAction* AddItem1 = nullptr;      // "New folder" of PlayTreePopup
    };

    /// Puts its model on TreeView1 and watches the tree's selection and editor, whose commits
    /// pass through `gate` (which completes a delayed change through SettlePendingChange).
    /// Nothing is built until RebuildPlayListTree. `player` tells whether an entry plays (the
    /// folder of the list playing cannot be deleted).
    Library(AppState& state, Dialogs& dialogs, Shell& shell, CommandGate& gate,
            CurrentPlayList& current, const PlayControl& player, Widgets widgets, QObject* parent = nullptr);
    ~Library() override;

    LibraryTreeModel& model() { return model_; }
    /// The selected node (the tree's current node); null when none.
    LibraryNode* selectedNode() const;
    /// The one-shot delay (300 ms) between a change of selection and its report.
    Timer& changeDelay() { return changeDelay_; }

    /// Numbers new folders: 0 at every start, shared by "New folder" and "New subfolder".
    int NewFolderCounter = 0;

    /// Builds the tree from PlayListDir, selects and expands the root and switches to the
    /// root's play list at once. Throws when writing back the old play list fails (the old
    /// list then stays current).
    void RebuildPlayListTree();
    /// "Reread play list tree".
    void Rereadplalisttree1Click() { RebuildPlayListTree(); }

    /// The most folders a library may hold for start-up to read its tree on the UI thread.
    static constexpr int StartUpTreeFolders = 256;
    /// The largest play list (bytes of its .Play file) read on the UI thread, at start-up (the
    /// root's) or at a switch to another node; a larger one is read on a worker thread.
    static constexpr qint64 LargeListBytes = 64 * 1024;
    /// RebuildPlayListTree for start-up, whose window must not wait for a large library: a
    /// tree of more than StartUpTreeFolders folders is built on a worker thread (the root alone
    /// stands, selected, until then), and a root play list larger than LargeListBytes is read
    /// on another. What they read is shown after StartUpShown, or as soon as a command
    /// settles first (SettlePendingChange). A smaller library is read here, as
    /// RebuildPlayListTree does. Throws as RebuildPlayListTree does for a root play list read
    /// here; one read on the worker reports its failure when it is shown.
    void StartPlayListTree();
    /// The window is shown: the start-up reads are shown as soon as they are in.
    void StartUpShown();
    /// Waits for the reads still pending (start-up's tree and root list, a large list switched
    /// to) and shows them now. True when the current play list was shown by it; throws a read
    /// failure of that list.
    bool SettlePendingReads();
    /// A read of start-up, or of a large list switched to, is still to be shown.
    bool readsPending() const;
    /// The start-up tree is still read: only its root stands.
    bool treePending() const { return treeRead_.pending(); }

    /// Completes what a command on the current play list must meet first (the command gate
    /// calls it): the reads still pending, a change of selection still waiting for its delay,
    /// which is reported now, and the read of a large list that change starts. True when the
    /// current play list changed by it (then the selection of the list shown before is gone);
    /// throws as TreeView1Change and FinishLoading do.
    bool SettlePendingChange();
    /// The settled report of a selection change: writes the old play list back if modified,
    /// loads the selected node's play list and shows its title. A failed write throws and
    /// leaves the old play list current.
    void TreeView1Change();

    /// "New folder": a sibling of the selected node (never of the root). Throws when the
    /// folder cannot be created (the node is taken back).
    void ADDITEMExecute();
    /// "New subfolder": a child of the selected node (the root allowed).
    void ADDSUBITEMExecute();

    /// Whether the in-place editor may open on `node`: every node but the root.
    bool TreeView1Editing(const LibraryNode& node) const { return !node.isRoot(); }
    /// The editor was accepted with `caption`: renames the node's folder on disk and, when that
    /// worked, the node (its level re-sorted) and PlayListFile if it lies in that folder.
    /// A name that is no plain folder name, or a rename that fails on disk, is refused with a
    /// message and the node keeps its caption. True when the node took the caption.
    bool TreeView1Edited(LibraryNode& node, const QString& caption);

    /// "Delete folder": after the question, moves the selected node's folder to the trash and
    /// removes the node; refused while playing from that folder's play list.
    void Deleteitem2Click();
    /// PlayTreePopup opens: "New folder" is enabled exactly when a node other than the root
    /// is selected.
    void PlayTreePopupPopup();

private:
    // The tree's in-place editor, accepted: renamed through the command gate.
    bool renameNode(LibraryNode& node, const QString& caption) override;
    void selectionChanged();
    void dropPendingChange() { changeDelay_.setEnabled(false); }
    void addFolderNode(LibraryNode& parent, bool expandParent);
    void select(const LibraryNode* node);
    void guarded(const std::function<void()>& handler);
    void showRoot();
    void showStartUpTree();
    QString folderOf(const LibraryNode& node) const;  // absolute, without a trailing "/"

    AppState& state_;
    Dialogs& dialogs_;
    Shell& shell_;
    CommandGate& gate_;
    CurrentPlayList& current_;
    const PlayControl& player_;
    Widgets ui_;
    LibraryTreeModel model_;
    Timer changeDelay_{300};
    BackgroundRead treeRead_;
    std::shared_ptr<std::unique_ptr<LibraryNode>> treeResult_;  // what treeRead_ builds
};
