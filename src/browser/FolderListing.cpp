#include "browser/FolderListing.h"

#include "browser/SizeUnits.h"
#include "platform/FileNames.h"

#include <QDate>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>

#include <cstring>
#include <ctime>
#include <memory>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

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

FolderListing listFolderRows(const QString& folder, const QString& mask, int kbm,
                             const NameOrder& order, const QLocale& dateLocale,
                             const std::function<bool()>& stopped) {
    FolderListing out;
    if (folder.isEmpty() || folder == QLatin1String("?")) return out;
    const QString base = folder.endsWith('/') ? folder : folder + '/';

    std::unique_ptr<DIR, DirCloser> dir(opendir(FileNames::encode(base).constData()));
    if (!dir) return out;
    const int dirFd = dirfd(dir.get());

    QRegularExpression pattern;
    const bool all = matchesEverything(mask);
    if (!all)
        pattern = QRegularExpression(QRegularExpression::wildcardToRegularExpression(mask),
                                     QRegularExpression::CaseInsensitiveOption);

    DateTexts dates(dateLocale);
    unsigned read = 0;
    while (const dirent* entry = readdir(dir.get())) {
        if (stopped && ++read % 1024 == 0 && stopped()) return out;
        if (entry->d_type == DT_DIR || entry->d_name[0] == '\0') continue;
        struct stat st {};
        if (fstatat(dirFd, entry->d_name, &st, 0) != 0 &&
            fstatat(dirFd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0)
            continue;  // vanished between reading the folder and asking for it
        if (S_ISDIR(st.st_mode)) continue;

        // Kept whole, bytes that are not UTF-8 included: every operation on the row must
        // reach this very file.
        const QString name = FileNames::decode(entry->d_name, qsizetype(strlen(entry->d_name)));
        if (!all && !pattern.match(FileNames::shown(name)).hasMatch()) continue;

        FileListRow row;
        row.FileName = name;
        row.ByteSize = qint64(st.st_size);
        row.SizeText = formatSizeText(row.ByteSize, kbm);
        row.DateText = dates.text(st.st_mtim.tv_sec);
        row.FullPath = base + name;
        out.byteTotal += row.ByteSize;
        ++out.fileCount;
        out.rows.push_back(std::move(row));
    }
    if (stopped && stopped()) return out;
    order.sort(out.rows);
    return out;
}
