/*
 * Shows a tree of LibraryNode objects to Qt views. An index carries the node's pointer and the
 * node keeps its own Row, so going from one to the other needs no search, as long as Row matches
 * the place in Children. Changes to the tree are wrapped in the model's signals, and an in-place
 * edit goes from setData to the rename handler instead of straight into the node. The selected
 * node is a bare pointer, dropped when its node leaves the tree.
 */
#include "playlists/LibraryTreeModel.h"

#include "platform/FileNames.h"

#include "resources/ImageLists.h"

#include <QHash>

LibraryTreeModel::LibraryTreeModel(LibraryNodeRename& rename, QObject* parent)
    : QAbstractItemModel(parent), rename_(rename), images_{ImageLists::treeImage(0), ImageLists::treeImage(1)} {}

LibraryTreeModel::~LibraryTreeModel() = default;

LibraryNode* LibraryTreeModel::node(const QModelIndex& index) const {
    return index.isValid() ? static_cast<LibraryNode*>(index.internalPointer()) : nullptr;
}

QModelIndex LibraryTreeModel::indexOf(const LibraryNode* n) const {
    return n ? createIndex(n->Row, 0, const_cast<LibraryNode*>(n)) : QModelIndex();
}

// The root is the single top-level row: index(0, 0) without a parent gives it, and its first child
// is index(0, 0) under the root's index.
QModelIndex LibraryTreeModel::index(int row, int column, const QModelIndex& parent) const {
    if (column != 0 || row < 0) return {};
    if (!parent.isValid()) return root_ && row == 0 ? indexOf(root_.get()) : QModelIndex();
    const LibraryNode* p = node(parent);
    if (row >= int(p->Children.size())) return {};
    return indexOf(p->Children[size_t(row)].get());
}

QModelIndex LibraryTreeModel::parent(const QModelIndex& child) const {
    const LibraryNode* n = node(child);
    return n ? indexOf(n->Parent) : QModelIndex();
}

int LibraryTreeModel::rowCount(const QModelIndex& parent) const {
    if (!parent.isValid()) return root_ ? 1 : 0;
    if (parent.column() != 0) return 0;
    return int(node(parent)->Children.size());
}

int LibraryTreeModel::columnCount(const QModelIndex&) const { return 1; }

QVariant LibraryTreeModel::data(const QModelIndex& index, int role) const {
    const LibraryNode* n = node(index);
    if (!n) return {};
    switch (role) {
    case Qt::DisplayRole:
        return FileNames::shown(n->Caption);  // a byte that is not UTF-8 as U+FFFD
    case Qt::EditRole:
        return n->Caption;
    case Qt::DecorationRole:
        return images_[n == selected_ ? 1 : 0];
    case ImageIndexRole:
        return n == selected_ ? 1 : 0;
    default:
        return {};
    }
}

Qt::ItemFlags LibraryTreeModel::flags(const QModelIndex& index) const {
    const LibraryNode* n = node(index);
    // Empty space around the rows still takes drops; LibraryTransfer then falls back to the
    // selected node.
    if (!n) return Qt::ItemIsDropEnabled;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDropEnabled;
    if (!n->isRoot()) f |= Qt::ItemIsEditable;
    return f;
}

bool LibraryTreeModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    LibraryNode* n = node(index);
    if (!n || n->isRoot() || role != Qt::EditRole) return false;
    return rename_.renameNode(*n, value.toString());
}

void LibraryTreeModel::setTree(std::unique_ptr<LibraryNode> root) {
    beginResetModel();
    // Cleared because it points into the tree that the next assignment frees; until
    // setSelectedNode is called again, no node shows the open folder.
    selected_ = nullptr;
    root_ = std::move(root);
    if (root_) root_->Row = 0;
    endResetModel();
}

LibraryNode& LibraryTreeModel::appendNode(LibraryNode& parent, const QString& caption) {
    const int row = int(parent.Children.size());
    beginInsertRows(indexOf(&parent), row, row);
    LibraryNode& added = parent.addChild(caption);
    endInsertRows();
    return added;
}

void LibraryTreeModel::removeNode(LibraryNode& n) {
    LibraryNode* parent = n.Parent;
    if (!parent) return;  // the root stays
    const int row = n.Row;
    beginRemoveRows(indexOf(parent), row, row);
    // Holds the subtree until the function returns, so the walk below reads live nodes. takeChild
    // has cleared its Parent, so a walk that starts inside it ends there.
    std::unique_ptr<LibraryNode> gone = parent->takeChild(row);
    // The selected image may point into the removed subtree.
    for (const LibraryNode* s = selected_; s; s = s->Parent)
        if (s == gone.get()) selected_ = nullptr;
    endRemoveRows();
}

void LibraryTreeModel::setCaption(LibraryNode& n, const QString& caption) {
    n.Caption = caption;
    const QModelIndex i = indexOf(&n);
    emit dataChanged(i, i, {Qt::DisplayRole, Qt::EditRole});
    // Comes last: sorting can change the node's Row, which would leave the index used above stale.
    if (n.Parent) sortLevel(*n.Parent);
}

void LibraryTreeModel::sortLevel(LibraryNode& parent) {
    const QList<QPersistentModelIndex> parents{indexOf(&parent)};
    emit layoutAboutToBeChanged(parents, QAbstractItemModel::VerticalSortHint);
    // Persistent indexes of this level are moved to their nodes' new rows.
    QList<QModelIndex> before;
    // Nodes are remembered by pointer, since the sort changes their rows. If a caption change
    // moves a node from row 2 to row 0, its persistent index is exchanged for one with row 0.
    // Deeper indexes need no change, as their rows count within their own parent.
    QList<LibraryNode*> nodes;
    for (const QModelIndex& p : persistentIndexList()) {
        LibraryNode* n = node(p);
        if (n && n->Parent == &parent) {
            before << p;
            nodes << n;
        }
    }
    SortLibraryLevel(parent);
    QList<QModelIndex> after;
    for (LibraryNode* n : nodes) after << indexOf(n);
    changePersistentIndexList(before, after);
    emit layoutChanged(parents, QAbstractItemModel::VerticalSortHint);
}

void LibraryTreeModel::setSelectedNode(const LibraryNode* n) {
    if (n == selected_) return;
    const LibraryNode* old = selected_;
    selected_ = n;
    // selected_ already holds the new node, so views asking again get image 0 for the old one and
    // 1 for the new.
    for (const LibraryNode* changed : {old, n}) {
        if (!changed) continue;
        const QModelIndex i = indexOf(changed);
        emit dataChanged(i, i, {Qt::DecorationRole});
    }
}
