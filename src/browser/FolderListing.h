#pragma once
#include "browser/FileListRow.h"
#include "browser/NameOrder.h"

#include <QLocale>

#include <functional>
#include <vector>

// Reading one folder into file-list rows, with no widget involved.
struct FolderListing {
    std::vector<FileListRow> rows;  // in NameOrder
    qint64 byteTotal = 0;           // sum of the rows' ByteSize
    int fileCount = 0;              // number of rows
};

/// Lists the files of `folder` (absolute, ending with "/"; "?" means none) that match `mask`
/// ("*.*" and "*" match every name, even one without a dot; other masks are shell wildcards
/// compared without regard to case). Folders, "." and ".." are skipped, whether reached
/// directly or through a symbolic link; every other entry is listed, hidden ones included.
/// Sizes and dates come from the entry's target (a dangling link: from the link itself).
/// Size texts follow the unit `kbm` (see SizeUnits.h); dates are the local calendar date of
/// the last write in the user's short date format. Names are decoded losslessly
/// (FileNames::decode), so a name that is not UTF-8 still reaches its file; a mask is matched
/// against the name as shown (FileNames::shown). A folder that cannot be read gives an
/// empty listing; nothing throws.
/// Dates are written in `dates`'s short format. `stopped`, when given, is asked now and then
/// (it may be called from the thread that lists): once it answers true the listing ends early
/// with whatever it has, unsorted, for the caller to drop.
/// Safe on a worker thread when `order` belongs to that thread (see NameOrder). With
/// `threads` above 1, that many threads (the caller's and helpers) examine the files and
/// build the sort keys, each part of the folder on one; the result is the same.
FolderListing listFolderRows(const QString& folder, const QString& mask, int kbm,
                             const NameOrder& order, const QLocale& dates = QLocale::system(),
                             const std::function<bool()>& stopped = {}, int threads = 1);

/// A folder's directory grows with the number of its entries (ext4, tmpfs, btrfs, XFS all
/// count it in its st_size); from this size on a folder is listed in the background, since
/// listing it on the UI thread would stall the window for tens of milliseconds or more.
inline constexpr qint64 BackgroundListingDirectoryBytes = 128 * 1024;

/// The local calendar date of `secsSinceEpoch` in the user's short date format.
QString formatDateText(qint64 secsSinceEpoch);

/// Whether `folder`'s directory is at least BackgroundListingDirectoryBytes large: a plain
/// fact of the file system, so the same folder is always listed the same way. A folder that
/// cannot be examined is not.
bool isLargeFolder(const QString& folder);
