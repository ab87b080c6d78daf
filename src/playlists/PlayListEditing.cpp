/*
 * Turns the view's selection into sorted, distinct row numbers, and deletes those entries by
 * handing the model a rebuilt list without them.
 */
#include "playlists/PlayListEditing.h"

#include "core/AppState.h"
#include "playlists/CurrentPlayList.h"

#include <QItemSelectionModel>
#include <QTreeView>

#include <algorithm>

PlayListEditing::PlayListEditing(AppState& state, CurrentPlayList& current, QTreeView* playList,
                                 QObject* parent)
    : QObject(parent), state_(state), current_(current), playList_(playList) {}

std::vector<int> PlayListEditing::SelectedRows() const {
    std::vector<int> rows;
    if (!playList_ || !playList_->selectionModel()) return rows;
    for (const QModelIndex& i : playList_->selectionModel()->selectedRows(0)) rows.push_back(i.row());
    // Qt promises no order for selectedRows, yet Deleteitem1Click needs ascending rows and
    // PlayListDrop takes the front one as topmost.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

void PlayListEditing::Deleteitem1Click() {
    const std::vector<int> rows = SelectedRows();
    if (rows.empty()) return;
    const std::vector<PlayListEntry>& entries = current_.model().entries();
    std::vector<PlayListEntry> kept;
    // Needs distinct rows, no more than there are entries, or the unsigned difference wraps
    // around.
    kept.reserve(entries.size() - rows.size());
    size_t next = 0;
    for (int n = 0; n < int(entries.size()); ++n) {
        // Both lists are walked in step: with rows 1 and 3 of five entries, 0, 2 and 4 are kept in
        // order.
        if (next < rows.size() && rows[next] == n) ++next;
        else kept.push_back(entries[size_t(n)]);
    }
    // One reset for the whole removal; the kept entries stay who they are and the total
    // follows them (the list is marked modified).
    current_.model().setEntries(std::move(kept));
    current_.ShowTotalPlayTime();
}
