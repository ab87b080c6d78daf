#include "playlists/Library.h"

#include "core/AppState.h"
#include "core/ErrorGuard.h"
#include "platform/Dialogs.h"
#include "platform/Error.h"
#include "platform/FileNames.h"
#include "platform/Shell.h"
#include "playlists/CurrentPlayList.h"
#include "playlists/PlayControl.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QMenu>
#include <QTreeView>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

namespace {

// A file or folder of that name, a dangling symbolic link included.
bool nameTaken(const QString& path) { return FileNames::existsOrLink(path); }

// Makes `folder` and every missing folder on the way, by the path's own bytes; true when it is
// a folder at the end.
bool makeFolders(const QString& folder) {
    const QByteArray native = FileNames::encode(folder);
    for (qsizetype end = native.indexOf('/', 1); end > 0; end = native.indexOf('/', end + 1))
        ::mkdir(native.left(end).constData(), 0777);  // one that exists stays
    ::mkdir(native.constData(), 0777);
    return FileNames::isFolder(folder);
}

// Why `name` cannot name a library folder; empty when it can.
QString folderNameProblem(const QString& name) {
    if (name.isEmpty()) return QStringLiteral("a folder name cannot be empty");
    if (name == u"." || name == u"..") return QStringLiteral("\"%1\" is not a folder name").arg(name);
    if (name.contains(u'/')) return QStringLiteral("a folder name cannot hold \"/\"");
    if (name.contains(QChar(0))) return QStringLiteral("a folder name cannot hold a NUL character");
    return {};
}

}  // namespace

Library::Library(AppState& state, Dialogs& dialogs, Shell& shell, CommandGate& gate,
                 CurrentPlayList& current, const PlayControl& player, Widgets widgets, QObject* parent)
    : QObject(parent),
      state_(state),
      dialogs_(dialogs),
      shell_(shell),
      gate_(gate),
      current_(current),
      player_(player),
      ui_(widgets),
      model_(*this, this) {
    connect(&changeDelay_, &Timer::timeout, this, [this] {
        changeDelay_.setEnabled(false);  // one report per settled change
        guarded([this] { TreeView1Change(); });
    });
    if (QTreeView* tree = ui_.TreeView1) {
        tree->setModel(&model_);
        tree->setSelectionMode(QAbstractItemView::SingleSelection);
        tree->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
        tree->setExpandsOnDoubleClick(true);
        connect(tree->selectionModel(), &QItemSelectionModel::currentChanged, this,
                &Library::selectionChanged);
    }
    if (ui_.PlayTreePopup)
        connect(ui_.PlayTreePopup, &QMenu::aboutToShow, this, [this] { PlayTreePopupPopup(); });
    treeRead_.hold();
    connect(&treeRead_, &BackgroundRead::done, this, &Library::showStartUpTree);
    connect(&current_, &CurrentPlayList::loaded, this, [this] {
        guarded([this] { current_.FinishLoading(); });
    });
}

Library::~Library() = default;

void Library::guarded(const std::function<void()>& handler) { runGuarded(dialogs_, handler); }

LibraryNode* Library::selectedNode() const {
    return ui_.TreeView1 ? model_.node(ui_.TreeView1->currentIndex()) : nullptr;
}

QString Library::folderOf(const LibraryNode& node) const {
    QString folder = state_.PlayListDir + NodeFolderPath(&node);
    while (folder.size() > 1 && folder.endsWith(u'/')) folder.chop(1);
    return folder;
}

void Library::select(const LibraryNode* node) {
    if (!ui_.TreeView1) return;
    const QModelIndex i = model_.indexOf(node);
    ui_.TreeView1->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect);
}

void Library::selectionChanged() {
    model_.setSelectedNode(selectedNode());
    // A further change within the delay starts the wait again.
    changeDelay_.setEnabled(false);
    changeDelay_.setEnabled(true);
}

void Library::showRoot() {
    select(model_.root());
    if (ui_.TreeView1) ui_.TreeView1->expand(model_.indexOf(model_.root()));
    dropPendingChange();  // the root's play list is current already, or is made so now
}

void Library::RebuildPlayListTree() {
    treeRead_.cancel();  // a start-up tree still being read is superseded
    dropPendingChange();
    model_.setTree(BuildPlayListTree(state_.PlayListDir));
    showRoot();
    // The root's play list is current as soon as the tree stands.
    TreeView1Change();
}

void Library::StartPlayListTree() {
    dropPendingChange();
    const QString folder = state_.PlayListDir;
    if (auto tree = BuildPlayListTree(folder, StartUpTreeFolders)) {
        model_.setTree(std::move(tree));
    } else {
        model_.setTree(LibraryRootAlone());
        auto result = std::make_shared<std::unique_ptr<LibraryNode>>();
        treeResult_ = result;
        treeRead_.start([result, folder] { *result = BuildPlayListTree(folder); });
    }
    showRoot();
    // Nothing is modified yet: no save comes first, as it does at a switch.
    const QString list = NodePlayListFile(state_.PlayListDir, model_.root());
    if (FileNames::sizeOf(list) <= LargeListBytes) {
        current_.LoadPlayListFile(list);
        current_.ShowPlayListTitle();
    } else {
        current_.LoadPlayListFileInBackground(list);
    }
}

void Library::StartUpShown() {
    treeRead_.release();
    current_.releaseLoading();
}

bool Library::readsPending() const { return treeRead_.pending() || current_.loadPending(); }

void Library::showStartUpTree() {
    if (!treeRead_.pending()) return;
    treeRead_.wait();
    treeRead_.taken();
    const auto result = std::exchange(treeResult_, nullptr);
    dropPendingChange();
    model_.setTree(std::move(*result));
    showRoot();
}

bool Library::SettlePendingReads() {
    showStartUpTree();
    if (!current_.loadPending()) return false;
    current_.FinishLoading();
    return true;
}

bool Library::SettlePendingChange() {
    const bool shown = SettlePendingReads();
    if (!changeDelay_.isRunning()) return shown;
    dropPendingChange();
    TreeView1Change();
    SettlePendingReads();  // a large list is read on a worker: the command meets it read
    return true;
}

void Library::TreeView1Change() {
    // A large list still being read for a node left again is not wanted: the list shown is
    // still the one before it, whose file PlayListFile names. (At start-up no file is current
    // yet, and the save below shows the root's list first.)
    if (!state_.PlayListFile.isEmpty()) current_.dropLoading();
    current_.SavePlayListIfModified();  // PlayListFile still names the old list's file
    const QString list = NodePlayListFile(state_.PlayListDir, selectedNode());
    if (FileNames::sizeOf(list) <= LargeListBytes) {
        current_.LoadPlayListFile(list);
        current_.ShowPlayListTitle();
        return;
    }
    // A large list is read on a worker thread so the window goes on answering; it is shown
    // as soon as it is in, and every command and save shows it first (SettlePendingChange).
    current_.LoadPlayListFileInBackground(list);
    current_.releaseLoading();
}

void Library::addFolderNode(LibraryNode& parent, bool expandParent) {
    const QString caption = QStringLiteral("NewFolder%1").arg(NewFolderCounter);
    dropPendingChange();
    LibraryNode& added = model_.appendNode(parent, caption);
    ++NewFolderCounter;
    // An existing folder of that name is used as it is.
    const QString folder = state_.PlayListDir + NodeFolderPath(&parent) + caption;
    if (!makeFolders(folder)) {
        model_.removeNode(added);
        throw SonabelError(QStringLiteral("The folder \"%1\" could not be created.")
                               .arg(FileNames::escaped(folder)));
    }
    if (expandParent && ui_.TreeView1) ui_.TreeView1->expand(model_.indexOf(&parent));
    select(&added);
    if (ui_.TreeView1) ui_.TreeView1->edit(model_.indexOf(&added));
}

void Library::ADDITEMExecute() {
    LibraryNode* node = selectedNode();
    if (!node || node->isRoot()) return;
    addFolderNode(*node->Parent, false);
}

void Library::ADDSUBITEMExecute() {
    if (LibraryNode* node = selectedNode()) addFolderNode(*node, true);
}

bool Library::TreeView1Edited(LibraryNode& node, const QString& caption) {
    if (!TreeView1Editing(node)) return false;
    if (caption == node.Caption) {  // accepted unchanged: a new node still takes its place
        model_.setCaption(node, caption);
        return true;
    }
    auto refuse = [&](const QString& why) {
        dialogs_.messageBox(QStringLiteral("Cant rename folder \"%1\" to \"%2\": %3.")
                                .arg(node.Caption, caption, why),
                            QStringLiteral("Warning"), MsgIcon::Information, MsgButtons::Ok);
        return false;
    };
    if (const QString problem = folderNameProblem(caption); !problem.isEmpty())
        return refuse(problem);

    const QString oldFolder = folderOf(node);
    const QString newFolder = state_.PlayListDir + NodeFolderPath(node.Parent) + caption;
    // rename() would silently replace an empty folder of the new name.
    if (nameTaken(newFolder)) return refuse(QStringLiteral("that name exists already"));
    if (std::rename(FileNames::encode(oldFolder).constData(),
                    FileNames::encode(newFolder).constData()) != 0)
        return refuse(QString::fromLocal8Bit(std::strerror(errno)).toLower());

    // The current play list follows its folder, also when it lies further down.
    const QString oldPrefix = oldFolder + u'/';
    if (state_.PlayListFile.startsWith(oldPrefix))
        state_.PlayListFile = newFolder + u'/' + state_.PlayListFile.mid(oldPrefix.size());
    model_.setCaption(node, caption);
    return true;
}

void Library::Deleteitem2Click() {
    LibraryNode* node = selectedNode();
    if (!node || node->isRoot()) return;
    if (dialogs_.messageBox("Are you sure you want to delete selected folder?", "Warning",
                            MsgIcon::Question, MsgButtons::OkCancel) != ModalResult::Ok)
        return;
    const QString folder = folderOf(*node) + u'/';
    const QString currentFolder = state_.PlayListFile.left(state_.PlayListFile.lastIndexOf(u'/') + 1);
    if (folder == currentFolder && player_.isPlaying()) {
        dialogs_.messageBox("Cant remove folder of active play list while playing mode.",
                            "Warning", MsgIcon::Information, MsgButtons::Ok);
        return;
    }
    const QString target = folderOf(*node);
    if (!nameTaken(target) || !shell_.moveToRecycleBin(target)) return;

    // Only a play list that went to the trash is dropped: one that stays on disk keeps its
    // unsaved changes and is written back at the next switch.
    const bool currentGone = state_.PlayListFile.startsWith(folder);
    LibraryNode* parent = node->Parent;
    dropPendingChange();
    model_.removeNode(*node);  // the tree picks the next node, which starts the change delay
    if (currentGone) {
        current_.lengths().cancel();
        current_.model().clear();  // the total and the modified mark with it
        current_.ShowTotalPlayTime();
    }
    if (!selectedNode()) select(parent);
    else select(selectedNode());  // the picked node shows as selected, not only as current
}

void Library::PlayTreePopupPopup() {
    const LibraryNode* node = selectedNode();
    if (ui_.AddItem1) ui_.AddItem1->setEnabled(node && !node->isRoot());
}

bool Library::renameNode(LibraryNode& node, const QString& caption) {
    // A list still read for the node renames with it only once it is shown.
    bool taken = false;
    gate_.run(ActsOn::PlayList, [&] { taken = TreeView1Edited(node, caption); });
    return taken;
}
