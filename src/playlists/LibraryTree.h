#pragma once
#include <QString>

#include <memory>
#include <vector>

class QCollator;

// The play-list library as a tree of folders: every node is a folder below the library root
// and every folder is a play list (its ".Play" file). Pure data, no widgets: the tree view's
// model (LibraryTreeModel) shows it, the Library controller keeps it in step with the disk.
struct LibraryNode {
    QString Caption;           // the folder's name; "Root" for the root node
    int Marker = 0;            // 1 for the root node, 0 for every other node
    LibraryNode* Parent = nullptr;
    std::vector<std::unique_ptr<LibraryNode>> Children;
    int Row = 0;               // position among the parent's children, kept by the functions here

    bool isRoot() const { return Marker == 1; }
    /// Appends a child (marker 0) at the end of this node's children and returns it.
    LibraryNode& addChild(const QString& caption);
    /// Takes child `row` (0 .. Children.size()-1) out of this node, with its subtree.
    std::unique_ptr<LibraryNode> takeChild(int row);
    /// Number of nodes in this subtree, this node included.
    int subtreeSize() const;
};

/// The folder of `node` relative to the library root, with a trailing "/": "Rock/Live/" for
/// Live under the first-level node Rock; empty for the root node; "/" when `node` is null.
QString NodeFolderPath(const LibraryNode* node);

/// A fresh tree for the library at `rootFolder`: the root node ("Root", marker 1) with every
/// folder below it at any depth, each level sorted by SortLibraryLevel. A missing or
/// unreadable library gives the root alone. Never throws.
std::unique_ptr<LibraryNode> BuildPlayListTree(const QString& rootFolder);
/// As above for a library of at most `maxFolders` folders; null, after looking at no more
/// than maxFolders + 1 of them, for a larger one.
std::unique_ptr<LibraryNode> BuildPlayListTree(const QString& rootFolder, int maxFolders);
/// The root node ("Root", marker 1) without children.
std::unique_ptr<LibraryNode> LibraryRootAlone();

/// Adds the folders below `folder` (ending with "/") as children of `node`, depth first in the
/// order of the listing. Files are skipped, hidden folders count, a folder that cannot be listed
/// adds nothing, and a symbolic link that leads back into the folders above it (by canonical
/// path) becomes a node whose folders are not scanned again. Does not sort.
void ScanPlayListFolders(const QString& folder, LibraryNode& node);

/// Sorts the children of `parent` by caption with the locale's case-sensitive comparison
/// (QCollator of the default QLocale) and renumbers their rows.
void SortLibraryLevel(LibraryNode& parent);
void SortLibraryLevel(LibraryNode& parent, const QCollator& collator);
/// SortLibraryLevel of every node of the subtree.
void SortLibraryTree(LibraryNode& root);

/// The library's collator: the default locale's, case-sensitive.
QCollator LibraryCollator();

/// The ".Play" file of `node` in the library at `playListDir` (ending with "/"): playListDir +
/// NodeFolderPath + ".Play"; the root's file for the root node and for null.
QString NodePlayListFile(const QString& playListDir, const LibraryNode* node);
