// Files handed to the play list from outside the program: the command line and another
// Sonabel's launch, and drops from a file manager.
#include "browser/FileListRow.h"
#include "core/AppState.h"
#include "core/MediaKinds.h"
#include "playlists/CurrentPlayList.h"
#include "playlists/PlayControl.h"
#include "playlists/PlayListEntry.h"
#include "playlists/PlayListLoading.h"

#include <QFileInfo>

// Returns the number of entries inserted. A path without a media extension is dropped silently,
// while one that cannot be stored is collected and reported at the end, even when nothing was
// added.
int PlayListLoading::AddFilesAt(const QStringList& paths, int at, bool play) {
    std::vector<PlayListEntry> added;
    QStringList skipped;
    for (const QString& path : paths) {
        if (!HasMediaExtension(path)) continue;
        if (!StorablePath(path)) {
            skipped << path;
            continue;
        }
        FileListRow row;
        row.FileName = QFileInfo(path).fileName();
        row.FullPath = path;
        added.push_back(entryFor(row));
    }
    // Taken before the move below, after which the size of `added` can no longer be relied on.
    const int count = int(added.size());
    if (count > 0) {
        const int end = current_.model().count();
        // A negative or too large `at` means the end: in a list of 5 entries, -1 and 9 both give
        // row 5.
        const int first = at < 0 || at > end ? end : at;
        if (play) player_.UnmarkPlayingItem();
        current_.model().insertEntries(first, std::move(added));
        measureInBackground(first, count);
        player_.EntriesInserted(first, count);
        current_.ShowTotalPlayTime();
        if (play) player_.PlayEntryFirst(first);
    }
    reportSkipped(skipped);
    return count;
}
