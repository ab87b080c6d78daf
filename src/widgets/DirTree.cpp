/*
 * Shows folders as a tree with at most one selected, and reports selection changes and drags
 * through signals. The roots are gathered here and handed to the model, which owns the nodes and
 * reads folders from disk. A rebuild destroys the nodes, so what must outlive it is kept as path
 * text. Selecting by path walks down from a root level by level, and the selection model's signal
 * then leads to OnChange.
 */
#include "widgets/DirTree.h"

#include "platform/CdDrive.h"
#include "widgets/DirTreeModel.h"
#include "platform/FolderPath.h"
#include "widgets/HotTrackDelegate.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QDragMoveEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QStorageInfo>

namespace {
// Mount points where desktops put removable and external volumes (udisks, fstab habits).
bool isRemovableMount(const QString& root) {
    return root.startsWith("/media/") || root.startsWith("/run/media/") || root.startsWith("/mnt/");
}

QString withSlash(QString p) {
    if (!p.endsWith('/')) p += '/';
    return p;
}
}  // namespace

DirTree::DirTree(QWidget* parent)
    : QTreeView(parent), model_(new DirTreeModel(this)), delegate_(new HotTrackDelegate(this)) {
    // The model is set before the connections below, because setModel creates the selection model
    // they listen to.
    setModel(model_);
    setItemDelegate(delegate_);
    setHeaderHidden(true);
    // Row height is measured once for the whole tree, so no row may be taller than the others.
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAcceptDrops(true);
    // The model highlights the target folder itself, so Qt's own indicator is off.
    setDropIndicatorShown(false);
    setMinimumWidth(200);
    setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_Hover, true);
    // The only column grows with its widest name, so deep or long names scroll sideways instead of
    // being cut off.
    header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    header()->setStretchLastSection(false);

    connect(this, &QTreeView::expanded, this,
            [this](const QModelIndex& i) { model_->setExpanded(model_->node(i), true); });
    connect(this, &QTreeView::collapsed, this,
            [this](const QModelIndex& i) { model_->setExpanded(model_->node(i), false); });
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { selectionMoved(); });
    // Nothing is selected after this; Directory() gives FolderPath::None until a folder is chosen.
    buildRoots();
}

DirTree::~DirTree() = default;

void DirTree::buildRoots() {
    building_ = true;
    std::vector<DirTreeModel::RootSpec> roots;
    roots.push_back({"/", "/", DirNode::Kind::FileSystemRoot, false});
    const QString home = withSlash(QDir::homePath());
    // A home folder of "/" would only repeat the first root.
    if (home != "/") roots.push_back({QDir::homePath(), home, DirNode::Kind::Home, false});
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes()) {
        // With the slash added first, a volume mounted at /mnt itself passes the test, while /mnt2
        // does not.
        const QString root = withSlash(v.rootPath());
        if (!v.isValid() || !v.isReady() || !isRemovableMount(root)) continue;
        // A path can come up twice, for instance when the home folder is itself such a mount; the
        // first entry stays.
        const bool dup = std::any_of(roots.begin(), roots.end(),
                                     [&](const auto& r) { return r.path == root; });
        if (dup) continue;
        QString caption = v.displayName();
        // An unlabelled volume gives its path as display name; /media/usb/ is then shown as "usb".
        if (caption.isEmpty() || caption == v.rootPath()) caption = QDir(root).dirName();
        roots.push_back({caption, root, DirNode::Kind::Volume, true});
    }
    readAudioCd(roots);
    model_->setRoots(roots);
    building_ = false;
}

void DirTree::readAudioCd(std::vector<DirTreeModel::RootSpec>& roots) {
    // Cleared first, so that without a disc cdRoot_ stays empty and isAudioCdFolder() is false for
    // every folder.
    cdRoot_.clear();
    cdToc_ = CdToc();
    const CdDrive drive(cdSource_);
    const QString source = drive.resolvedSource();
    if (source.isEmpty() || !drive.readToc(cdToc_) || cdToc_.isEmpty()) return;
    cdRoot_ = withSlash(source);
    const QFileInfo info(source);
    cdTime_ = info.exists() ? info.lastModified().toSecsSinceEpoch()
                            : QDateTime::currentSecsSinceEpoch();
    roots.push_back({QStringLiteral("Audio CD"), cdRoot_, DirNode::Kind::AudioCd, true});
}

void DirTree::setCdSource(const QString& source) {
    cdSource_ = source;
    // RereadTree() would pick a fallback root when nothing is selected; the plain rebuild leaves
    // the tree without a selection.
    if (selectedNode()) RereadTree();
    else buildRoots();
}

bool DirTree::isAudioCdFolder(const QString& folder) const {
    return !cdRoot_.isEmpty() && folder == cdRoot_;
}

QStringList DirTree::rootPaths() const {
    QStringList out;
    for (const auto& r : model_->roots()) out << r->path;
    return out;
}

DirNode* DirTree::selectedNode() const {
    const QModelIndexList sel = selectionModel()->selectedIndexes();
    return sel.isEmpty() ? nullptr : model_->node(sel.first());
}

QString DirTree::Directory() const {
    const DirNode* n = selectedNode();
    return n ? n->path : FolderPath::None;
}

// The longest matching root wins: /home/user/Music/ lies under both "/" and /home/user/, and the
// latter is taken. The closing slash of each root keeps /home/user2/ from matching /home/user/.
DirNode* DirTree::rootFor(const QString& realPath) const {
    DirNode* best = nullptr;
    for (const auto& r : model_->roots())
        if (realPath.startsWith(r->path) && (!best || r->path.size() > best->path.size()))
            best = r.get();
    return best;
}

void DirTree::setDirectory(const QString& path) {
    const QString wanted = FolderPath::normalize(path);
    if (wanted.isEmpty()) return;
    // A root is selected even when its volume cannot be read just now.
    for (const auto& r : model_->roots())
        if (r->path == wanted) {
            selectNode(r.get());
            return;
        }
    const QString real = FolderPath::resolveCase(wanted);
    if (real.isEmpty()) return;
    DirNode* node = rootFor(real);
    if (!node) return;
    // Below the root /home/user/, the path /home/user/Music/Live/ leaves the levels "Music" and
    // "Live". The selection is touched only after the last level is found, so a failed walk leaves
    // it as it was.
    for (const QString& level : real.mid(node->path.size()).split('/', Qt::SkipEmptyParts)) {
        node = model_->child(node, level);
        if (!node) return;  // not shown in the tree (e.g. a link looping back)
    }
    selectNode(node);
}

bool DirTree::selectNode(DirNode* node) {
    if (!node) return false;
    const QModelIndex at = model_->indexOf(node);
    // Opens the folders above the node, nearest first; expanding them also switches their icons
    // through setExpanded().
    for (QModelIndex up = at.parent(); up.isValid(); up = up.parent()) expand(up);
    selectionModel()->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect);
    scrollTo(at, QAbstractItemView::PositionAtTop);
    return true;
}

void DirTree::selectionMoved() {
    if (building_) return;
    // Remembered per root, so RereadTree() can return to this folder when the selected one is gone
    // along with its root.
    if (DirNode* n = selectedNode()) lastFolderOfRoot_[n->root()->path] = n->path;
    emit OnChange();
}

void DirTree::RereadTree() {
    const DirNode* was = selectedNode();
    // Copied as text now, because buildRoots() deletes the node that was selected.
    const QString folder = was ? was->path : QString();
    const QString rootPath = was ? const_cast<DirNode*>(was)->root()->path : QString();
    // The reset drops the selection, so selecting the same folder again below counts as a change
    // and emits OnChange.
    buildRoots();
    if (!folder.isEmpty()) {
        setDirectory(folder);
        if (!selectedNode()) setDirectory(rootPath);
    }
    if (selectedNode()) return;
    for (const auto& r : model_->roots()) {
        // Only the first fixed root is tried. If a stick at /media/usb/ is pulled out and its
        // folder is gone, the tree goes to "/", at the folder last selected there if that still
        // exists.
        if (r->removable) continue;
        const QString last = lastFolderOfRoot_.value(r->path);
        if (!last.isEmpty()) setDirectory(last);
        if (!selectedNode()) selectNode(r.get());
        return;
    }
}

bool DirTree::HotTrack() const { return delegate_->hotTrack(); }

void DirTree::setHotTrack(bool on) {
    delegate_->setHotTrack(on);
    viewport()->update();
}

void DirTree::updateDropTarget(const QPoint& pos) {
    // Over empty space indexAt() gives an invalid index, so there is no node and the target
    // becomes empty.
    const DirNode* n = model_->node(indexAt(pos));
    dropTarget_ = n ? n->path : QString();
    model_->setDropTarget(n);
}

void DirTree::clearDropTarget() {
    dropTarget_.clear();
    model_->setDropTarget(nullptr);
}

void DirTree::dragEnterEvent(QDragEnterEvent* event) {
    // Entering is always welcome; each move decides whether its folder takes the drop.
    event->acceptProposedAction();
}

void DirTree::dragMoveEvent(QDragMoveEvent* event) {
    updateDropTarget(event->position().toPoint());
    // Refused unless a slot of OnDragOver accepts it; over empty space the signal is not sent and
    // the refusal stands.
    event->ignore();
    if (!dropTarget_.isEmpty()) emit OnDragOver(event);
}

void DirTree::dragLeaveEvent(QDragLeaveEvent* event) {
    clearDropTarget();
    event->accept();
}

void DirTree::dropEvent(QDropEvent* event) {
    // The target is worked out again for the exact drop position rather than taken from the last
    // move.
    updateDropTarget(event->position().toPoint());
    event->ignore();
    if (!dropTarget_.isEmpty()) emit OnDragDrop(event);
    // Qt sends no leave event after a drop, so the highlight is removed here, after the slots have
    // read the target.
    clearDropTarget();
}
