#pragma once
#include "playlists/PlayListEntry.h"

#include <QAbstractTableModel>
#include <QIcon>
#include <QList>

#include <cstdint>
#include <functional>
#include <vector>

// The entries of the current play list behind the PlayList view: column 0 "Description" (with
// the entry's mark from the image list), column 1 "Time", right-aligned. The model holds the
// entries; data() only reads them (it never touches the disk). Bulk changes reset the model
// once instead of signalling per row.
//
// Each entry carries a key that names it while it stays in the list (PlayListEntry::Key), so
// that the player's entry is found again after rows moved or went. The model owns the total
// play time of the list: always the sum of the entries' known lengths.
//
// It owns the list's modified mark (PlayListModified): every change of the entries marks the
// list (entries added, removed or moved, a description, a path or a length set), and so does
// an edit of its title; a list read from its file (loadEntries), an emptied one (clear) and a
// completed save (saveWith) are unmarked. The marks of rows (setImage) and the play order's
// slots are not the list's content and do not mark it.
class PlayListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { ColumnDescription = 0, ColumnTime = 1, ColumnCount = 2 };

    explicit PlayListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    /// An in-place edit of column 0 sets the Description and emits descriptionEdited.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    /// The row marks, indexed by PlayListEntry::Image (SmallImages); an index without an icon
    /// shows none.
    void setImages(QList<QIcon> images);

    const std::vector<PlayListEntry>& entries() const { return entries_; }
    int count() const { return int(entries_.size()); }
    /// `row` must lie in 0 .. count()-1.
    const PlayListEntry& entry(int row) const { return entries_[size_t(row)]; }

    /// Replaces every entry (one model reset) and marks the list. Entries taken from this model
    /// keep their keys (so a move or a deletion is a new order of the same entries); the others
    /// get new keys.
    void setEntries(std::vector<PlayListEntry> entries);
    /// The entries of a list read from its file (as setEntries): the list is unmarked.
    void loadEntries(std::vector<PlayListEntry> entries);
    /// Appends entries at the end (one insertion signal), each as a new entry with a new key.
    void appendEntries(std::vector<PlayListEntry> entries);
    /// Inserts entries before row `at` (clamped to 0 … count(); one insertion signal), each as
    /// a new entry with a new key.
    void insertEntries(int at, std::vector<PlayListEntry> entries);
    /// No entries, and nothing to save: the list is unmarked (a list gone, or one about to be
    /// filled anew).
    void clear();

    // Changes of one row; a row outside the list is ignored.
    void setImage(int row, int image);
    /// Sets LengthMs (and so the row's TimeText()).
    void setLength(int row, int ms);
    void setDescription(int row, const QString& description);
    /// A measured length for the entry with `key`, last seen in row `hint`.
    struct MeasuredLength {
        std::uint64_t key = 0;
        int hint = -1;
        int ms = 0;
    };
    /// Sets the lengths of the entries that are still in the list, as setLength does, with
    /// one change signal for the rows they span and one of the total; others are ignored.
    /// Returns how many entries took a length other than the one they had.
    int setLengths(const std::vector<MeasuredLength>& lengths);
    void setPath(int row, const QString& path);
    /// The row of the entry with `key`, or -1 when no entry has it (0 is no entry's key).
    /// `hint` is the row it was last seen in: checked first.
    int rowOfKey(std::uint64_t key, int hint = -1) const;

    /// TotalPlayTimeMs: the sum of the entries' LengthMs, as a signed 32-bit sum that wraps
    /// past its range (it never traps).
    int totalPlayTimeMs() const { return int(totalPlayTimeMs_); }

    /// The play order's slots, one per row in row order (not shown: no repaint).
    void setShuffleSlots(const std::vector<int>& shuffleSlots);

    /// PlayListModified: the list holds changes its file lacks.
    bool modified() const { return modified_; }
    /// The list's title, which the current play list keeps, was edited: the list is marked.
    void titleEdited();
    /// Saves the list through `write`, which writes the entries it is given and throws when it
    /// cannot; only a write that returns unmarks the list.
    void saveWith(const std::function<void(const std::vector<PlayListEntry>&)>& write);

signals:
    /// The user changed the description of `row` through the view's editor.
    void descriptionEdited(int row);
    /// totalPlayTimeMs() changed.
    void totalPlayTimeChanged(int ms);
    /// setEntries replaced the entries by new ones only (a list read from a file, or none), not
    /// by a new order of entries it held: told after the reset.
    void listReplaced();
    /// modified() changed.
    void modifiedChanged(bool modified);

private:
    bool valid(int row) const { return row >= 0 && row < count(); }
    void rowChanged(int row);
    /// Keys are unique in the process, so an entry handed from one model to another can
    /// never take the name of a third.
    static std::uint64_t newKey();
    void setTotal(std::uint32_t total);
    void replaceEntries(std::vector<PlayListEntry> entries);
    void setModified(bool modified);

    std::vector<PlayListEntry> entries_;
    QList<QIcon> images_;
    std::uint32_t totalPlayTimeMs_ = 0;
    bool modified_ = false;
};
