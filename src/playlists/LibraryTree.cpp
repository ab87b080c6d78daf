#include "playlists/LibraryTree.h"

#include "platform/FileNames.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>
#include <cstring>
#include <dirent.h>
#include <limits>
#include <memory>
#include <sys/stat.h>

LibraryNode& LibraryNode::addChild(const QString& caption) {
    auto child = std::make_unique<LibraryNode>();
    child->Caption = caption;
    child->Parent = this;
    child->Row = int(Children.size());
    Children.push_back(std::move(child));
    return *Children.back();
}

// The caller becomes the owner of the subtree. `row` is not checked. Later siblings move up:
// taking row 1 of four turns rows 2 and 3 into 1 and 2.
std::unique_ptr<LibraryNode> LibraryNode::takeChild(int row) {
    auto taken = std::move(Children[size_t(row)]);
    Children.erase(Children.begin() + row);
    for (size_t i = size_t(row); i < Children.size(); ++i) Children[i]->Row = int(i);
    taken->Parent = nullptr;
    return taken;
}

int LibraryNode::subtreeSize() const {
    int n = 1;
    for (const auto& c : Children) n += c->subtreeSize();
    return n;
}

QString NodeFolderPath(const LibraryNode* node) {
    if (!node) return QStringLiteral("/");
    QString path;
    // Climbs from the node and prepends each caption, stopping at the root, whose caption is no
    // folder. A node already taken out of the tree has no Parent and gives an empty path, so ask
    // for the path before removing it.
    for (; node->Parent && node->Marker == 0; node = node->Parent)
        path = node->Caption + u'/' + path;
    return path;
}

namespace {

struct DirCloser {
    void operator()(DIR* d) const { ::closedir(d); }
};

struct Subfolder {
    QString name;
    bool isLink = false;
};

// The folders in `folder` (links to folders included), by their names' own bytes: a name
// need not be UTF-8, and Qt's listing would turn such a folder into one that is not there.
std::vector<Subfolder> subfoldersOf(const QString& folder) {
    std::vector<Subfolder> out;
    const QByteArray base = FileNames::encode(folder);
    std::unique_ptr<DIR, DirCloser> dir(::opendir(base.constData()));
    if (!dir) return out;
    while (const dirent* e = ::readdir(dir.get())) {
        const char* entry = e->d_name;
        if (!std::strcmp(entry, ".") || !std::strcmp(entry, "..")) continue;
        const QByteArray full = base + entry;
        struct stat st {};
        bool isLink = e->d_type == DT_LNK;
        if (e->d_type == DT_UNKNOWN) {
            if (::lstat(full.constData(), &st) != 0) continue;
            isLink = S_ISLNK(st.st_mode);
        }
        if (e->d_type != DT_DIR && (::stat(full.constData(), &st) != 0 || !S_ISDIR(st.st_mode)))
            continue;  // a file, a link to a file, a dangling link
        out.push_back({FileNames::decode(entry, qsizetype(std::strlen(entry))), isLink});
    }
    return out;
}

// `ancestry` holds the canonical paths of `folder` and of every folder above it in the scan.
// `budget` counts down the folders still allowed; the scan stops when it would go below 0.
// False when it stopped.
bool scanInto(const QString& folder, LibraryNode& node, std::vector<QString>& ancestry,
              long long& budget) {
    for (const Subfolder& sub : subfoldersOf(folder)) {
        const QString& name = sub.name;
        if (--budget < 0) return false;
        LibraryNode& child = node.addChild(name);

        // Only a symbolic link can lead back up; a plain folder's canonical path follows from
        // its parent's, which saves resolving every folder of a large library.
        const QString canonical = sub.isLink ? FileNames::canonical(folder + name)
                                             : ancestry.back() + u'/' + name;
        if (canonical.isEmpty() ||
            std::find(ancestry.begin(), ancestry.end(), canonical) != ancestry.end())
            continue;
        ancestry.push_back(canonical);
        const bool whole = scanInto(folder + name + u'/', child, ancestry, budget);
        ancestry.pop_back();
        if (!whole) return false;
    }
    return true;
}

bool scanWithin(const QString& folder, LibraryNode& node, long long budget) {
    const QString canonical = FileNames::canonical(folder);
    if (canonical.isEmpty()) return true;  // missing or unreachable
    std::vector<QString> ancestry{canonical == u"/" ? QString() : canonical};
    return scanInto(folder.endsWith(u'/') ? folder : folder + u'/', node, ancestry, budget);
}

std::unique_ptr<LibraryNode> rootNode() {
    auto root = std::make_unique<LibraryNode>();
    root->Caption = QStringLiteral("Root");
    root->Marker = 1;
    return root;
}

}  // namespace

void ScanPlayListFolders(const QString& folder, LibraryNode& node) {
    scanWithin(folder, node, std::numeric_limits<long long>::max());
}

QCollator LibraryCollator() {
    QCollator collator{QLocale()};
    collator.setCaseSensitivity(Qt::CaseSensitive);
    return collator;
}

// Moves only the owning pointers: node addresses stay valid and just Row changes. Captions that
// compare equal keep their order.
void SortLibraryLevel(LibraryNode& parent, const QCollator& collator) {
    auto& c = parent.Children;
    std::stable_sort(c.begin(), c.end(), [&](const auto& a, const auto& b) {
        return collator.compare(a->Caption, b->Caption) < 0;
    });
    for (size_t i = 0; i < c.size(); ++i) c[i]->Row = int(i);
}

void SortLibraryLevel(LibraryNode& parent) { SortLibraryLevel(parent, LibraryCollator()); }

namespace {
void sortSubtree(LibraryNode& node, const QCollator& collator) {
    SortLibraryLevel(node, collator);
    for (auto& child : node.Children) sortSubtree(*child, collator);
}
}  // namespace

void SortLibraryTree(LibraryNode& root) { sortSubtree(root, LibraryCollator()); }

std::unique_ptr<LibraryNode> BuildPlayListTree(const QString& rootFolder) {
    auto root = rootNode();
    ScanPlayListFolders(rootFolder, *root);
    SortLibraryTree(*root);
    return root;
}

std::unique_ptr<LibraryNode> BuildPlayListTree(const QString& rootFolder, int maxFolders) {
    auto root = rootNode();
    // The partly filled tree is freed here, before any time goes into sorting it.
    if (!scanWithin(rootFolder, *root, maxFolders)) return nullptr;
    SortLibraryTree(*root);
    return root;
}

std::unique_ptr<LibraryNode> LibraryRootAlone() { return rootNode(); }

QString NodePlayListFile(const QString& playListDir, const LibraryNode* node) {
    // Null is handled here because NodeFolderPath would give "/" for it. For "/m/" and the node
    // Rock the result is "/m/Rock/.Play".
    QString folder = playListDir + (node ? NodeFolderPath(node) : QString());
    if (!folder.endsWith(u'/')) folder += u'/';
    return folder + QStringLiteral(".Play");
}
