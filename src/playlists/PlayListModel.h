#pragma once
#include "playlists/PlayListEntry.h"

#include <QAbstractTableModel>
#include <QIcon>
#include <QList>

#include <vector>

// The entries of the current play list behind the PlayList view: column 0 "Description" (with
// the entry's mark from the image list), column 1 "Time", right-aligned. The model holds the
// entries; data() only reads them (it never touches the disk). Bulk changes reset the model
// once instead of signalling per row.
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

    /// Replaces every entry (one model reset).
    void setEntries(std::vector<PlayListEntry> entries);
    /// Appends entries at the end (one insertion signal).
    void appendEntries(std::vector<PlayListEntry> entries);
    /// Inserts entries before row `at` (clamped to 0 … count(); one insertion signal).
    void insertEntries(int at, std::vector<PlayListEntry> entries);
    void clear() { setEntries({}); }

    // Changes of one row; a row outside the list is ignored.
    void setImage(int row, int image);
    /// Sets LengthMs and TimeText (FormatEntryTime) together.
    void setLength(int row, int ms);
    void setDescription(int row, const QString& description);
    void setPath(int row, const QString& path);
    /// The play order's slots, one per row in row order (not shown: no repaint).
    void setShuffleSlots(const std::vector<int>& shuffleSlots);

signals:
    /// The user changed the description of `row` through the view's editor.
    void descriptionEdited(int row);

private:
    bool valid(int row) const { return row >= 0 && row < count(); }
    void rowChanged(int row);

    std::vector<PlayListEntry> entries_;
    QList<QIcon> images_;
};
