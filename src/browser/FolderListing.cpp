#include "browser/FolderListing.h"

#include "browser/SizeUnits.h"
#include "platform/FileNames.h"

#include <QDate>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <thread>
#include <ctime>
#include <memory>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace {
// `folder` followed by `name` in a string of exactly that size: operator+ leaves room to grow,
// and a large folder's paths (kept on by every play-list entry made from them) would carry it.
QString exactJoin(const QString& folder, const QString& name) {
    QString path;
    path.reserve(folder.size() + name.size());
    path.append(folder).append(name);
    return path;
}
}  // namespace

namespace {
// Dates repeat across a folder, and formatting one is far dearer than looking it up.
class DateTexts {
public:
    explicit DateTexts(const QLocale& locale = QLocale::system()) : locale_(locale) {}
    QString text(time_t mtime) {
        struct tm local {};
        if (!localtime_r(&mtime, &local)) return {};
        const int key = (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
        auto it = cache_.constFind(key);
        if (it != cache_.constEnd()) return *it;
        const QDate date(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
        return *cache_.insert(key, locale_.toString(date, QLocale::ShortFormat));
    }

private:
    QLocale locale_;
    QHash<int, QString> cache_;
};

// Size texts repeat as well (in KB or MB most files of a folder share a handful), and a text
// shared between rows costs no memory of its own. Kept to a bounded number of texts, since in
// bytes nearly every size differs.
class SizeTexts {
public:
    explicit SizeTexts(int kbm) : kbm_(kbm) {}
    QString text(qint64 bytes) {
        const SizeUnit& unit = unitFor(kbm_, bytes);
        const std::pair<qint64, qint64> key{unit.Divisor, bytes / unit.Divisor};
        auto it = cache_.constFind(key);
        if (it != cache_.constEnd()) return *it;
        QString made = formatSizeText(bytes, kbm_);
        if (cache_.size() < MostKept) cache_.insert(key, made);
        return made;
    }

private:
    static constexpr qsizetype MostKept = 4096;
    int kbm_;
    QHash<std::pair<qint64, qint64>, QString> cache_;
};

}  // namespace

QString formatDateText(qint64 secsSinceEpoch) { return DateTexts().text(time_t(secsSinceEpoch)); }

namespace {
bool matchesEverything(const QString& mask) {
    return mask.isEmpty() || mask == QLatin1String("*.*") || mask == QLatin1String("*");
}

struct DirCloser {
    void operator()(DIR* d) const { if (d) closedir(d); }
};
}  // namespace

bool isLargeFolder(const QString& folder) {
    if (folder.isEmpty() || folder == QLatin1String("?")) return false;
    struct stat st {};
    return ::stat(FileNames::encode(folder).constData(), &st) == 0 && S_ISDIR(st.st_mode) &&
           qint64(st.st_size) >= BackgroundListingDirectoryBytes;
}

namespace {
// The names one readdir pass found, packed into one buffer (each ends with a zero byte).
struct FolderNames {
    std::string bytes;
    std::vector<size_t> starts;
};

// Reads the names of the folder's entries that may be files; false when stopped.
bool readNames(DIR* dir, FolderNames& names, const std::function<bool()>& stopped) {
    unsigned read = 0;
    while (const dirent* entry = readdir(dir)) {
        if (stopped && ++read % 1024 == 0 && stopped()) return false;
        if (entry->d_type == DT_DIR || entry->d_name[0] == '\0') continue;
        names.starts.push_back(names.bytes.size());
        names.bytes.append(entry->d_name, strlen(entry->d_name) + 1);
    }
    return true;
}

// One part of the names made into rows, written into their places of `rows` (one per name);
// a name that gives no row leaves its place empty (a null FullPath).
struct RowMaker {
    int dirFd;
    const QString& base;
    const QString& mask;
    int kbm;
    const QLocale& dateLocale;
    const std::function<bool()>& stopped;

    void make(const FolderNames& names, size_t from, size_t to, std::vector<FileListRow>& rows) const {
        QRegularExpression pattern;
        const bool all = matchesEverything(mask);
        if (!all)
            pattern = QRegularExpression(QRegularExpression::wildcardToRegularExpression(mask),
                                         QRegularExpression::CaseInsensitiveOption);
        DateTexts dates(dateLocale);
        SizeTexts sizes(kbm);
        for (size_t i = from; i < to; ++i) {
            if (stopped && (i - from) % 1024 == 1023 && stopped()) return;
            const char* entry = names.bytes.data() + names.starts[i];
            struct stat st {};
            if (fstatat(dirFd, entry, &st, 0) != 0 && fstatat(dirFd, entry, &st, AT_SYMLINK_NOFOLLOW) != 0)
                continue;  // vanished between reading the folder and asking for it
            if (S_ISDIR(st.st_mode)) continue;

            // Kept whole, bytes that are not UTF-8 included: every operation on the row must
            // reach this very file.
            const QString name = FileNames::decode(entry, qsizetype(strlen(entry)));
            if (!all && !pattern.match(FileNames::shown(name)).hasMatch()) continue;

            FileListRow& row = rows[i];
            row.FileName = name;
            row.ByteSize = qint64(st.st_size);
            row.SizeText = sizes.text(row.ByteSize);
            row.DateText = dates.text(st.st_mtim.tv_sec);
            row.FullPath = exactJoin(base, name);
        }
    }
};
}  // namespace

FolderListing listFolderRows(const QString& folder, const QString& mask, int kbm,
                             const NameOrder& order, const QLocale& dateLocale,
                             const std::function<bool()>& stopped, int threads) {
    FolderListing out;
    if (folder.isEmpty() || folder == QLatin1String("?")) return out;
    const QString base = folder.endsWith('/') ? folder : folder + '/';

    std::unique_ptr<DIR, DirCloser> dir(opendir(FileNames::encode(base).constData()));
    if (!dir) return out;
    FolderNames names;
    if (!readNames(dir.get(), names, stopped)) return out;

    // Each part fills its own places, so the rows keep the order the folder gave the names
    // whatever the number of threads.
    const RowMaker maker{dirfd(dir.get()), base, mask, kbm, dateLocale, stopped};
    const size_t count = names.starts.size();
    const size_t parts = size_t(std::clamp(threads, 1, 16));
    out.rows.resize(count);
    auto makePart = [&](size_t part) {
        maker.make(names, count * part / parts, count * (part + 1) / parts, out.rows);
    };
    std::vector<std::thread> helpers;
    for (size_t part = 1; part < parts; ++part) helpers.emplace_back(makePart, part);
    makePart(0);
    for (std::thread& t : helpers) t.join();
    if (stopped && stopped()) return {};
    names = {};

    out.rows.erase(std::remove_if(out.rows.begin(), out.rows.end(),
                                  [](const FileListRow& r) { return r.FullPath.isNull(); }),
                   out.rows.end());
    for (const FileListRow& r : out.rows) out.byteTotal += r.ByteSize;
    out.fileCount = int(out.rows.size());
    order.sort(out.rows, int(parts));
    return out;
}
