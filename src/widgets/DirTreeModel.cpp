/*
 * Supplies a tree view with folders, reading each one from disk when it is first needed. Parents
 * own their children, and an index carries a node's address and row, so each stored row must match
 * the node's place in its list. Reading starts from the view through fetchMore or from a path walk
 * through child; both go through ensureRead. Replacing the roots deletes all nodes, which ends the
 * life of pointers handed out before.
 */
#include "widgets/DirTreeModel.h"

#include "platform/FileNames.h"

#include <QApplication>
#include <QFileIconProvider>
#include <QPalette>

#include <algorithm>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace {
// Lets a unique_ptr close the directory handle on whichever path readChildren() returns.
struct DirCloser {
    void operator()(DIR* d) const { if (d) closedir(d); }
};

bool statFolder(const QString& path, struct stat& st) {
    // stat follows links, so a link to a folder counts as a folder.
    return stat(FileNames::encode(path).constData(), &st) == 0 && S_ISDIR(st.st_mode);
}
}  // namespace

DirTreeModel::DirTreeModel(QObject* parent) : QAbstractItemModel(parent) {
    collator_.setCaseSensitivity(Qt::CaseSensitive);
    QFileIconProvider icons;
    folderIcon_ = icons.icon(QFileIconProvider::Folder);
    // The fallbacks build on each other: a theme without an audio disc icon gives the volume icon,
    // which may itself be the drive icon. The order of these lines therefore matters.
    openFolderIcon_ = QIcon::fromTheme("folder-open", folderIcon_);
    rootIcon_ = icons.icon(QFileIconProvider::Drive);
    homeIcon_ = QIcon::fromTheme("user-home", folderIcon_);
    volumeIcon_ = QIcon::fromTheme("drive-removable-media", rootIcon_);
    audioCdIcon_ = QIcon::fromTheme("media-optical-audio", volumeIcon_);
}

DirTreeModel::~DirTreeModel() = default;

void DirTreeModel::setRoots(const std::vector<RootSpec>& roots) {
    beginResetModel();
    // The pointer refers to a node that the next line deletes.
    dropTarget_ = nullptr;
    roots_.clear();
    for (const RootSpec& root : roots) {
        auto n = std::make_unique<DirNode>();
        n->caption = root.caption;
        n->path = root.path;
        n->kind = root.kind;
        n->removable = root.removable;
        // Taken before the push, the size is the position this node will get: 0 for the first
        // root.
        n->row = int(roots_.size());
        // The audio CD's tracks are its listing; it has no folders.
        if (root.kind == DirNode::Kind::AudioCd) n->read = true, n->expandable = false;
        struct stat st {};
        // A root that cannot be read is still listed, only without its identity on disk.
        if (statFolder(root.path, st)) {
            n->device = st.st_dev;
            n->inode = st.st_ino;
        }
        roots_.push_back(std::move(n));
    }
    // Fixed roots are read now, so their expand mark is true; removable ones wait.
    for (auto& r : roots_)
        if (!r->removable && !r->read) r->children = readChildren(r.get()), r->read = true;
    // Children read above need no insert signals, as the reset covers them; later reads must
    // announce their rows.
    endResetModel();
}

// Compares device and inode together, since inode numbers repeat between file systems. For a link
// /a/b/up to /a, the walk goes from b to a, meets the same pair there and returns true.
bool DirTreeModel::loopsBack(const DirNode* n, dev_t dev, ino_t ino) const {
    for (; n; n = n->parent)
        if (n->device == dev && n->inode == ino) return true;
    return false;
}

// The node is not yet in its parent's list and has no valid row; the caller inserts and numbers
// it.
std::unique_ptr<DirNode> DirTreeModel::makeChild(DirNode* parent, const QString& name,
                                                 const struct stat& st) const {
    auto c = std::make_unique<DirNode>();
    c->caption = name;
    c->path = parent->path + name + '/';
    c->device = st.st_dev;
    c->inode = st.st_ino;
    c->parent = parent;
    // A link (or bind mount) back to this folder or above it would expand forever.
    c->expandable = !loopsBack(parent, st.st_dev, st.st_ino);
    return c;
}

std::vector<std::unique_ptr<DirNode>> DirTreeModel::readChildren(DirNode* node) const {
    std::vector<std::unique_ptr<DirNode>> out;
    std::unique_ptr<DIR, DirCloser> dir(opendir(FileNames::encode(node->path).constData()));
    // A folder that cannot be opened looks the same as one without subfolders.
    if (!dir) return out;
    const int fd = dirfd(dir.get());
    while (const dirent* e = readdir(dir.get())) {
        // Plain files are dropped without a stat. Links and entries of unknown type go on, because
        // only the stat below tells whether they lead to a folder.
        if (e->d_type != DT_DIR && e->d_type != DT_LNK && e->d_type != DT_UNKNOWN) continue;
        const char* raw = e->d_name;
        // Skips just "." and ".."; hidden folders such as ".config" are listed.
        if (raw[0] == '.' && (raw[1] == '\0' || (raw[1] == '.' && raw[2] == '\0'))) continue;
        struct stat st {};
        // The name is looked up relative to the open folder, and links are followed. A broken link
        // fails here and is left out.
        if (fstatat(fd, raw, &st, 0) != 0 || !S_ISDIR(st.st_mode)) continue;
        // Kept whole, so that a name that is not UTF-8 still reaches its folder.
        out.push_back(makeChild(node, FileNames::decode(raw, qsizetype(strlen(raw))), st));
    }
    std::sort(out.begin(), out.end(), [this](const auto& a, const auto& b) {
        return collator_.compare(a->caption, b->caption) < 0;
    });
    // Rows are numbered only after sorting, as readdir gives no useful order.
    for (size_t i = 0; i < out.size(); ++i) out[i]->row = int(i);
    return out;
}

void DirTreeModel::ensureRead(DirNode* n) {
    if (!n || n->read) return;
    // Set before reading, so a folder that is empty or cannot be opened is not read again, nor is
    // this one if the signals below lead back here.
    n->read = true;
    if (!n->expandable) return;
    auto kids = readChildren(n);
    const QModelIndex at = indexOf(n);
    if (!kids.empty()) {
        // Three children are announced as rows 0 to 2. An empty list would give a last row of -1,
        // hence the separate branch.
        beginInsertRows(at, 0, int(kids.size()) - 1);
        n->children = std::move(kids);
        endInsertRows();
    } else {
        // The expand mark goes away.
        emit dataChanged(at, at);
    }
}

// The name must match exactly, including case. A folder created since the read is not in the list,
// so the disk is asked once more; n must not be null.
DirNode* DirTreeModel::child(DirNode* n, const QString& name) {
    ensureRead(n);
    for (auto& c : n->children)
        if (c->caption == name) return c.get();
    return addLateChild(n, name);
}

DirNode* DirTreeModel::addLateChild(DirNode* n, const QString& name) {
    struct stat st {};
    // A name with a slash would span several levels, and a folder that loops back takes no
    // children.
    if (!n->expandable || name.contains('/') || !statFolder(n->path + name, st)) return nullptr;
    auto c = makeChild(n, name, st);
    // The search relies on the list being sorted by the same comparison as in readChildren().
    const auto at = std::upper_bound(n->children.begin(), n->children.end(), c,
        [this](const auto& a, const auto& b) { return collator_.compare(a->caption, b->caption) < 0; });
    const int row = int(at - n->children.begin());
    beginInsertRows(indexOf(n), row, row);
    DirNode* added = n->children.insert(at, std::move(c))->get();
    // Inserting at row 2 of five children moves the old rows 2 to 4 to 3 to 5. They are renumbered
    // before endInsertRows(), when views start asking for indexes again.
    for (size_t i = size_t(row); i < n->children.size(); ++i) n->children[i]->row = int(i);
    endInsertRows();
    return added;
}

void DirTreeModel::setExpanded(DirNode* n, bool on) {
    if (!n || n->expanded == on) return;
    n->expanded = on;
    const QModelIndex at = indexOf(n);
    emit dataChanged(at, at, {Qt::DecorationRole});
}

void DirTreeModel::setDropTarget(const DirNode* n) {
    if (n == dropTarget_) return;
    const DirNode* old = dropTarget_;
    // Stored before the signals, so that data() already sees the new target when the view repaints
    // the old row.
    dropTarget_ = n;
    for (const DirNode* changed : {old, n})
        if (changed) {
            const QModelIndex at = indexOf(changed);
            emit dataChanged(at, at, {Qt::BackgroundRole});
        }
}

// An invalid index gives null, which stands for the level above the roots.
DirNode* DirTreeModel::node(const QModelIndex& index) const {
    return index.isValid() ? static_cast<DirNode*>(index.internalPointer()) : nullptr;
}

// Builds the index from the stored row without searching, which is why inserts must renumber.
QModelIndex DirTreeModel::indexOf(const DirNode* n) const {
    return n ? createIndex(n->row, 0, const_cast<DirNode*>(n)) : QModelIndex();
}

QModelIndex DirTreeModel::index(int row, int column, const QModelIndex& parent) const {
    if (column != 0 || row < 0) return {};
    const auto& list = parent.isValid() ? node(parent)->children : roots_;
    if (row >= int(list.size())) return {};
    return createIndex(row, 0, list[size_t(row)].get());
}

QModelIndex DirTreeModel::parent(const QModelIndex& index) const {
    const DirNode* n = node(index);
    // A root has no parent node, so it gets the invalid index that marks the top level.
    return n ? indexOf(n->parent) : QModelIndex();
}

int DirTreeModel::rowCount(const QModelIndex& parent) const {
    // By Qt's convention only the first column has children.
    if (parent.column() > 0) return 0;
    return int(parent.isValid() ? node(parent)->children.size() : roots_.size());
}

int DirTreeModel::columnCount(const QModelIndex&) const { return 1; }

QVariant DirTreeModel::data(const QModelIndex& index, int role) const {
    const DirNode* n = node(index);
    if (!n) return {};
    switch (role) {
    case Qt::DisplayRole:
        return FileNames::shown(n->caption);
    case Qt::ToolTipRole:
        return FileNames::shown(n->path);
    case Qt::DecorationRole:
        switch (n->kind) {
        case DirNode::Kind::FileSystemRoot: return rootIcon_;
        case DirNode::Kind::Home: return homeIcon_;
        case DirNode::Kind::Volume: return volumeIcon_;
        case DirNode::Kind::AudioCd: return audioCdIcon_;
        // Only ordinary folders change their icon when opened; the roots keep theirs.
        case DirNode::Kind::Folder: return n->expanded ? openFolderIcon_ : folderIcon_;
        }
        return {};
    case Qt::BackgroundRole:
        if (n == dropTarget_) return QApplication::palette().brush(QPalette::Highlight);
        return {};
    case Qt::ForegroundRole:
        if (n == dropTarget_) return QApplication::palette().brush(QPalette::HighlightedText);
        return {};
    default:
        return {};
    }
}

bool DirTreeModel::hasChildren(const QModelIndex& parent) const {
    const DirNode* n = node(parent);
    if (!n) return !roots_.empty();
    // An unread folder claims to have children without a look at the disk, so an empty one shows
    // an expand mark until it is first read.
    return n->read ? !n->children.empty() : n->expandable;
}

bool DirTreeModel::canFetchMore(const QModelIndex& parent) const {
    const DirNode* n = node(parent);
    // False after the first read, whatever it found, so the view stops asking.
    return n && !n->read && n->expandable;
}

void DirTreeModel::fetchMore(const QModelIndex& parent) { ensureRead(node(parent)); }
