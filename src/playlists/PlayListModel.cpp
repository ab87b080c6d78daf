/*
 * Holds the play list's entries as a two-column table for the views and keeps three things in step
 * with them: a key for each entry, the running total of lengths and the modified mark. Changes to
 * the entries go through methods that alter the vector, tell the views and then pass the new total
 * and mark to setTotal and setModified, which signal only a real change. Replacing the list resets
 * the views, while inserting and editing report just the rows concerned. Keys let a length
 * measured in the background find its entry after rows have moved.
 */
#include "playlists/PlayListModel.h"

#include "playlists/TimeFormat.h"

#include <algorithm>
#include <atomic>
#include <unordered_map>
#include <unordered_set>

PlayListModel::PlayListModel(QObject* parent) : QAbstractTableModel(parent) {}

int PlayListModel::rowCount(const QModelIndex& parent) const {
    // A table has no children, so a valid parent has no rows; the same holds for columns.
    return parent.isValid() ? 0 : count();
}

int PlayListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant PlayListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !valid(index.row())) return {};
    const PlayListEntry& e = entries_[size_t(index.row())];
    const bool time = index.column() == ColumnTime;
    switch (role) {
    case Qt::DisplayRole:
        return time ? e.TimeText() : e.Description;
    case Qt::EditRole:
        return time ? QVariant() : QVariant(e.Description);
    case Qt::TextAlignmentRole:
        return time ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter)) : QVariant();
    case Qt::DecorationRole:
        // An image number outside the list, as before setImages was called, gives no icon instead
        // of reading past the end.
        if (time || e.Image < 0 || e.Image >= images_.size()) return {};
        return images_[e.Image];
    default:
        return {};
    }
}

QVariant PlayListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal) return {};
    if (role == Qt::DisplayRole) {
        if (section == ColumnDescription) return QStringLiteral("Description");
        if (section == ColumnTime) return QStringLiteral("Time");
    }
    if (role == Qt::TextAlignmentRole && section == ColumnTime)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

Qt::ItemFlags PlayListModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled |
                      Qt::ItemNeverHasChildren;
    if (index.column() == ColumnDescription) f |= Qt::ItemIsEditable;
    return f;
}

bool PlayListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !index.isValid() || index.column() != ColumnDescription ||
        !valid(index.row()))
        return false;
    setDescription(index.row(), value.toString());
    // Sent only for an edit made through the view or setData; a direct call to setDescription
    // changes the text without this signal.
    emit descriptionEdited(index.row());
    return true;
}

void PlayListModel::setImages(QList<QIcon> images) {
    images_ = std::move(images);
    if (!entries_.empty())
        emit dataChanged(index(0, ColumnDescription), index(count() - 1, ColumnDescription),
                         {Qt::DecorationRole});
}

void PlayListModel::setEntries(std::vector<PlayListEntry> entries) {
    replaceEntries(std::move(entries));
    setModified(true);
}

void PlayListModel::loadEntries(std::vector<PlayListEntry> entries) {
    replaceEntries(std::move(entries));
    setModified(false);
}

void PlayListModel::clear() {
    replaceEntries({});
    setModified(false);
}

// Keys that come in unique are kept, so an entry put back in a new order is still the same entry
// to a running measurement. Keys 5, 5, 0 become 5 and two new ones: the first holder keeps its
// key, the repeat is set to 0 and both zeros are then filled.
void PlayListModel::replaceEntries(std::vector<PlayListEntry> entries) {
    // An entry without a key, or a copy that repeats one, is a new entry. Only the keys the
    // entries bring are remembered: a list read from a file brings none, and is not hashed.
    std::unordered_set<std::uint64_t> seen;
    std::uint32_t total = 0;
    bool fresh = false;
    for (PlayListEntry& e : entries) {
        if (e.Key != 0 && !seen.insert(e.Key).second) e.Key = 0;
        fresh = fresh || e.Key == 0;
        // Lengths are summed as unsigned numbers, where overflow wraps by definition; in signed
        // arithmetic it would be undefined.
        total += std::uint32_t(e.LengthMs);
    }
    if (fresh)
        for (PlayListEntry& e : entries) {
            if (e.Key != 0) continue;
            do e.Key = newKey();
            while (seen.count(e.Key) != 0);  // a key brought from elsewhere is not given again
        }
    beginResetModel();
    entries_ = std::move(entries);
    endResetModel();
    setTotal(total);
    // No key came with the entries, so this is a different list and not a rearrangement of the
    // present one. Clearing the list counts as that too.
    if (seen.empty()) emit listReplaced();
}

void PlayListModel::appendEntries(std::vector<PlayListEntry> entries) {
    if (entries.empty()) return;
    std::uint32_t total = totalPlayTimeMs_;
    for (PlayListEntry& e : entries) {
        // Whatever key an added entry carries is replaced, so a copy of an entry already in the
        // list gets an identity of its own.
        e.Key = newKey();
        total += std::uint32_t(e.LengthMs);
    }
    // Qt takes the last row inclusively, hence the -1: 3 entries added to 10 are rows 10 to 12.
    // The empty case has returned above, as it would give a range ending before it starts.
    beginInsertRows({}, count(), count() + int(entries.size()) - 1);
    entries_.insert(entries_.end(), std::make_move_iterator(entries.begin()),
                    std::make_move_iterator(entries.end()));
    endInsertRows();
    // Total and mark follow endInsertRows, so whoever reacts to their signals already finds the
    // new rows.
    setTotal(total);
    setModified(true);
}

std::uint64_t PlayListModel::newKey() {
    // One counter serves every model in the process, and being atomic it may be used from several
    // threads. It counts up before returning, so the first key is 1 and 0 stays free to mean "no
    // key".
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

void PlayListModel::setTotal(std::uint32_t total) {
    if (total == totalPlayTimeMs_) return;
    totalPlayTimeMs_ = total;
    emit totalPlayTimeChanged(int(total));
}

int PlayListModel::rowOfKey(std::uint64_t key, int hint) const {
    if (key == 0) return -1;
    // The hint makes the usual case, where no row has moved, a single comparison; otherwise the
    // whole list is searched.
    if (valid(hint) && entries_[size_t(hint)].Key == key) return hint;
    for (int r = 0; r < count(); ++r)
        if (entries_[size_t(r)].Key == key) return r;
    return -1;
}

void PlayListModel::insertEntries(int at, std::vector<PlayListEntry> entries) {
    if (entries.empty()) return;
    at = std::clamp(at, 0, count());
    std::uint32_t total = totalPlayTimeMs_;
    for (PlayListEntry& e : entries) {
        e.Key = newKey();
        total += std::uint32_t(e.LengthMs);
    }
    beginInsertRows({}, at, at + int(entries.size()) - 1);
    entries_.insert(entries_.begin() + at, std::make_move_iterator(entries.begin()),
                    std::make_move_iterator(entries.end()));
    endInsertRows();
    setTotal(total);
    setModified(true);
}

void PlayListModel::rowChanged(int row) {
    emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
}

void PlayListModel::setImage(int row, int image) {
    if (!valid(row) || entries_[size_t(row)].Image == image) return;
    entries_[size_t(row)].Image = image;
    rowChanged(row);
}

void PlayListModel::setLength(int row, int ms) {
    if (!valid(row)) return;
    const std::uint32_t total =
        totalPlayTimeMs_ - std::uint32_t(entries_[size_t(row)].LengthMs) + std::uint32_t(ms);
    entries_[size_t(row)].LengthMs = ms;
    rowChanged(row);
    setTotal(total);
    setModified(true);
}

// Applies a batch with one dataChanged, one total and one mark, where setLength would signal for
// each row. Results whose entry has left the list are dropped. The return value counts the lengths
// that differed from the old ones.
int PlayListModel::setLengths(const std::vector<MeasuredLength>& lengths) {
    std::uint32_t total = totalPlayTimeMs_;
    int first = count(), last = -1;
    int changed = 0;
    std::unordered_map<std::uint64_t, int> rows;  // built once, when a hint misses
    for (const MeasuredLength& l : lengths) {
        int row = valid(l.hint) && entries_[size_t(l.hint)].Key == l.key ? l.hint : -1;
        if (row < 0 && l.key != 0) {
            // The index costs one pass over the list and then serves the rest of the batch;
            // searching the list for each missed hint would take a pass every time.
            if (rows.empty()) {
                rows.reserve(entries_.size());
                for (int r = 0; r < count(); ++r) rows.emplace(entries_[size_t(r)].Key, r);
            }
            const auto found = rows.find(l.key);
            if (found != rows.end()) row = found->second;
        }
        if (row < 0) continue;
        PlayListEntry& e = entries_[size_t(row)];
        total = total - std::uint32_t(e.LengthMs) + std::uint32_t(l.ms);
        changed += e.LengthMs != l.ms;
        e.LengthMs = l.ms;
        first = std::min(first, row);
        last = std::max(last, row);
    }
    // The range spans the lowest to the highest row touched, so rows 2 and 7 are reported as 2 to
    // 7. If nothing matched, last is still -1 and no signal goes out.
    if (last >= first) emit dataChanged(index(first, ColumnTime), index(last, ColumnTime));
    setTotal(total);
    if (changed > 0) setModified(true);
    return changed;
}

void PlayListModel::setDescription(int row, const QString& description) {
    if (!valid(row)) return;
    entries_[size_t(row)].Description = description;
    rowChanged(row);
    setModified(true);
}

void PlayListModel::setPath(int row, const QString& path) {
    if (!valid(row)) return;
    entries_[size_t(row)].Path = path;
    rowChanged(row);
    setModified(true);
}

// Sends no signal and leaves the modified mark alone. When the vector is shorter than the list,
// the remaining entries keep their slots.
void PlayListModel::setShuffleSlots(const std::vector<int>& shuffleSlots) {
    const size_t n = std::min(shuffleSlots.size(), entries_.size());
    for (size_t r = 0; r < n; ++r) entries_[r].ShuffleSlot = shuffleSlots[r];
}

void PlayListModel::titleEdited() { setModified(true); }

void PlayListModel::saveWith(const std::function<void(const std::vector<PlayListEntry>&)>& write) {
    write(entries_);  // a write that throws leaves the list marked
    setModified(false);
}

// The one place the mark changes, so modifiedChanged goes out once per change and not for every
// edit of an already modified list.
void PlayListModel::setModified(bool modified) {
    if (modified == modified_) return;
    modified_ = modified;
    emit modifiedChanged(modified);
}
