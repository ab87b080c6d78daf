#include "platform/FileExistence.h"

#include "platform/FileNames.h"

#include <QFile>
#include <QHash>
#include <QStringEncoder>

#include <cerrno>
#include <dirent.h>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>

namespace {
// Below this many paths in one folder, asking for each path is cheaper than listing the folder.
constexpr qsizetype ListingThreshold = 16;
// A folder holding more than this many names for each path asked in it is not listed to the
// end: the paths are asked for one by one, so that the check costs in proportion to the list,
// not to the size of the folders its entries sit in.
constexpr size_t NamesPerPathListed = 8;

// Only plain absolute paths can be answered from their folder's listing: ".", ".." and empty
// components would need the file system to resolve them.
bool plainAbsolute(const QString& p) {
    const qsizetype n = p.size();
    if (n < 2 || p[0] != u'/' || p[n - 1] == u'/') return false;
    qsizetype segment = 1;  // start of the current component
    for (qsizetype i = 1; i <= n; ++i) {
        if (i < n && p[i] == QChar(0)) return false;
        if (i < n && p[i] != u'/') continue;
        const qsizetype length = i - segment;
        if (length == 0) return false;  // "//"
        if (p[segment] == u'.' && (length == 1 || (length == 2 && p[segment + 1] == u'.')))
            return false;
        segment = i + 1;
    }
    return true;
}

bool statExists(const QString& path) {
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0;
}

// The names of one folder with their types, kept in one block of memory.
class FolderNames {
public:
    enum Result { Listed, Missing, Unlisted };

    /// Lists `folder`; Unlisted (without reading further) once it holds more than `most` names.
    Result list(const QString& folder, size_t most) {
        names_.clear();
        arena_.clear();
        const QByteArray path = QFile::encodeName(folder.isEmpty() ? QStringLiteral("/") : folder);
        // A folder that can be read but not searched lists names that stat cannot reach.
        if (::access(path.constData(), X_OK) != 0)
            return errno == ENOENT || errno == ENOTDIR ? Missing : Unlisted;
        DIR* dir = ::opendir(path.constData());
        if (!dir) return Unlisted;
        std::vector<std::pair<size_t, size_t>> spans;
        std::vector<unsigned char> types;
        while (const dirent* e = ::readdir(dir)) {
            if (spans.size() >= most) {
                ::closedir(dir);
                arena_.clear();
                return Unlisted;
            }
            const size_t length = std::char_traits<char>::length(e->d_name);
            spans.emplace_back(arena_.size(), length);
            types.push_back(e->d_type);
            arena_.append(e->d_name, length);
        }
        ::closedir(dir);
        names_.reserve(spans.size());
        for (size_t i = 0; i < spans.size(); ++i)
            names_.emplace(std::string_view(arena_).substr(spans[i].first, spans[i].second), types[i]);
        return Listed;
    }

    /// The entry's type (DT_*), or -1 when the folder holds no such name.
    int type(std::string_view name) const {
        const auto found = names_.find(name);
        return found == names_.end() ? -1 : found->second;
    }

private:
    std::string arena_;
    std::unordered_map<std::string_view, unsigned char> names_;
};
}  // namespace

std::vector<bool> ExistingPaths(const std::vector<QString>& paths) {
    std::vector<bool> exists(paths.size(), false);
    // Folder (the path up to its last "/") -> the paths in it.
    QHash<QStringView, std::vector<size_t>> folders;
    for (size_t i = 0; i < paths.size(); ++i) {
        const QString& p = paths[i];
        if (p.isEmpty()) continue;
        if (!plainAbsolute(p)) {
            exists[i] = FileNames::exists(p);
            continue;
        }
        folders[QStringView(p).left(p.lastIndexOf(u'/'))].push_back(i);
    }
    FolderNames names;
    QStringEncoder utf8(QStringConverter::Utf8);  // the file names' encoding, as encodeName
    std::string name;
    for (auto it = folders.cbegin(); it != folders.cend(); ++it) {
        const std::vector<size_t>& members = it.value();
        const auto listing = qsizetype(members.size()) >= ListingThreshold
                                 ? names.list(it.key().toString(),
                                              members.size() * NamesPerPathListed + 2)
                                 : FolderNames::Unlisted;
        if (listing == FolderNames::Missing) continue;
        for (size_t i : members) {
            const QString& p = paths[i];
            if (listing != FolderNames::Listed) {
                exists[i] = statExists(p);
                continue;
            }
            const QStringView leaf = QStringView(p).mid(it.key().size() + 1);
            name.resize(size_t(utf8.requiredSpace(leaf.size())));
            name.resize(size_t(utf8.appendToBuffer(name.data(), leaf) - name.data()));
            const int type = names.type(name);
            // A link may dangle and an unknown type may be anything: ask for those.
            exists[i] = type >= 0 && (type == DT_LNK || type == DT_UNKNOWN ? statExists(p) : true);
        }
    }
    return exists;
}
