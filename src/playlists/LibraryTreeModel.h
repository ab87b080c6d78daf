#pragma once
#include "playlists/LibraryTree.h"

#include <QAbstractItemModel>
#include <QIcon>

#include <memory>

// What decides an in-place rename of a node of the library tree (the Library implements it).
class LibraryNodeRename {
public:
    /// The user accepted the in-place editor with `caption` on `node` (never the root); true
    /// when the caption was taken.
    virtual bool renameNode(LibraryNode& node, const QString& caption) = 0;

protected:
    ~LibraryNodeRename() = default;
};

// The library tree behind TreeView1: one column, the node's caption, with the image of
// TreeImageList (0 folder, 1 the selected node's open folder). The model never touches the disk:
// an in-place edit is handed to its LibraryNodeRename, which decides whether the caption changes.
// Every level stays sorted: a caption that changes re-sorts its level.
class LibraryTreeModel : public QAbstractItemModel {
    Q_OBJECT
public:
    /// The node's image index in TreeImageList (int): 0 folder, 1 selected.
    static constexpr int ImageIndexRole = Qt::UserRole;

    explicit LibraryTreeModel(LibraryNodeRename& rename, QObject* parent = nullptr);
    ~LibraryTreeModel() override;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    /// Replaces the whole tree (one model reset). `root` must be a root node.
    void setTree(std::unique_ptr<LibraryNode> root);
    /// The root node; null before the first setTree.
    LibraryNode* root() const { return root_.get(); }
    /// The node of `index`; null for an invalid index.
    LibraryNode* node(const QModelIndex& index) const;
    /// The index of `node`; invalid for null.
    QModelIndex indexOf(const LibraryNode* node) const;

    /// Adds a child at the end of `parent`'s level (unsorted until its caption is set).
    LibraryNode& appendNode(LibraryNode& parent, const QString& caption);
    /// Removes `node` (not the root) with its subtree; `node` is gone afterwards.
    void removeNode(LibraryNode& node);
    /// Gives `node` a new caption and re-sorts its level.
    void setCaption(LibraryNode& node, const QString& caption);

    /// The node that shows the selected image (1); null for none.
    void setSelectedNode(const LibraryNode* node);

private:
    void sortLevel(LibraryNode& parent);

    LibraryNodeRename& rename_;
    QIcon images_[2];  // TreeImageList, loaded once
    std::unique_ptr<LibraryNode> root_;
    const LibraryNode* selected_ = nullptr;
};
