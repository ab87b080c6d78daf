#pragma once
#include <QAbstractItemModel>
#include <QCollator>
#include <QIcon>

#include <memory>
#include <sys/types.h>
#include <vector>

// One folder of the folder tree. Children are read from disk the first time they are needed.
struct DirNode {
    enum class Kind { Folder, FileSystemRoot, Home, Volume, AudioCd };

    QString caption;            // what the tree shows
    QString path;               // absolute, real case, ending with "/"
    Kind kind = Kind::Folder;
    bool removable = false;     // a removable or external volume: read only when expanded
    bool read = false;          // children have been read from disk
    bool expandable = true;     // false for a link back into its own ancestry
    bool expanded = false;      // shown open (for the open-folder icon)
    dev_t device = 0;
    ino_t inode = 0;
    DirNode* parent = nullptr;
    int row = 0;
    std::vector<std::unique_ptr<DirNode>> children;

    DirNode* root() { DirNode* n = this; while (n->parent) n = n->parent; return n; }
};

// The lazy model behind DirTree: roots given by setRoots, folders read on demand, hidden
// folders included, sorted by the locale's collation. data() never touches the disk.
class DirTreeModel : public QAbstractItemModel {
    Q_OBJECT
public:
    struct RootSpec {
        QString caption;
        QString path;  // ending with "/"
        DirNode::Kind kind;
        bool removable;
    };

    explicit DirTreeModel(QObject* parent = nullptr);
    ~DirTreeModel() override;

    /// Replaces every node (one model reset). Roots that are not removable are read at once.
    void setRoots(const std::vector<RootSpec>& roots);
    const std::vector<std::unique_ptr<DirNode>>& roots() const { return roots_; }

    DirNode* node(const QModelIndex& index) const;
    QModelIndex indexOf(const DirNode* node) const;

    /// Reads the node's sub-folders from disk unless done already (rows inserted).
    void ensureRead(DirNode* node);
    /// The child named exactly `name`, reading the node first. A folder made on disk since
    /// the node was read is added now. nullptr when there is no such folder (or the node
    /// loops back into its ancestry).
    DirNode* child(DirNode* node, const QString& name);

    void setExpanded(DirNode* node, bool on);
    void setDropTarget(const DirNode* node);

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& index) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

private:
    std::vector<std::unique_ptr<DirNode>> readChildren(DirNode* node) const;
    bool loopsBack(const DirNode* parent, dev_t dev, ino_t ino) const;
    std::unique_ptr<DirNode> makeChild(DirNode* parent, const QString& name, const struct stat& st) const;
    DirNode* addLateChild(DirNode* node, const QString& name);

    std::vector<std::unique_ptr<DirNode>> roots_;
    QCollator collator_;
    QIcon folderIcon_, openFolderIcon_, rootIcon_, homeIcon_, volumeIcon_, audioCdIcon_;
    const DirNode* dropTarget_ = nullptr;
};
