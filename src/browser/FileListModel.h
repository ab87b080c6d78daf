#pragma once
#include "browser/FileListRow.h"
#include "browser/NameOrder.h"

#include <QAbstractTableModel>
#include <QMimeData>
#include <span>
#include <vector>

// What a drag from the file list carries: copies of the dragged rows as they were when the drag
// began (and their files as URLs for other programs), so that a drop acts on exactly those
// files, whatever the list shows by the time it lands.
class FileRowsMimeData : public QMimeData {
    Q_OBJECT
public:
    explicit FileRowsMimeData(std::vector<FileListRow> rows);
    const std::vector<FileListRow>& rows() const { return rows_; }
    /// The rows `data` carries; none for the data of any other drag (or null).
    static std::vector<FileListRow> rowsOf(const QMimeData* data);

private:
    std::vector<FileListRow> rows_;
};

// The rows of the file list ListView1: columns "Filename", "Size" and "Date"; ByteSize and
// FullPath have no column. A listing replaces every row in one model reset; data() never
// touches the disk. Rows stay in NameOrder, also when a caption changes.
//
// A large listing is shown in steps: setRows() may show only its first rows and keep the rest
// waiting, and showWaitingRows() adds the next ones at the end. The model's rows (rows(),
// row(), count(), and what the view shows) are the rows shown, and only those: every command
// acts on them. Waiting rows always sort after the rows shown.
class FileListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { FilenameColumn = 0, SizeColumn = 1, DateColumn = 2, ColumnCount = 3 };
    /// Default widths of the columns, in pixels.
    static constexpr int ColumnWidths[ColumnCount] = {200, 70, 70};

    explicit FileListModel(QObject* parent = nullptr);

    /// Replaces all rows (already in NameOrder, as listFolderRows gives them) and shows the
    /// first `shownAtOnce` of them (all when negative); the rest wait for showWaitingRows().
    /// Returns the rows it replaced, for the caller to let go of (a large listing's are best
    /// freed off the UI thread).
    std::vector<FileListRow> setRows(std::vector<FileListRow> rows, int shownAtOnce = -1);
    /// Shows up to `atMost` more waiting rows, at the end; returns how many it showed.
    int showWaitingRows(int atMost);
    /// How many rows of the listing are not shown yet.
    int waitingCount() const { return int(rows_.size() - shown_); }
    /// The rows shown.
    std::span<const FileListRow> rows() const { return {rows_.data(), shown_}; }
    /// The row at `index`; throws std::out_of_range past the rows shown.
    const FileListRow& row(int index) const;
    int count() const { return int(shown_); }
    /// The row shown for `path`; -1 when the list shows no such row.
    int rowOfPath(const QString& path) const;

    /// The order the rows are kept in; built once for the model's life.
    const NameOrder& order() const { return order_; }

    /// Gives row `index` the caption `name` (FullPath follows: same folder, new name) and moves
    /// it to its place in the order. Returns the row's new index, or -1 for a bad index. A
    /// name whose place is among the waiting rows moves the row there: it is shown again
    /// with them, and -1 is returned.
    int setFileName(int index, const QString& name);
    /// Removes row `index`; a bad index does nothing.
    void removeRowAt(int index);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    /// An in-place edit of a caption does not rename anything itself: it reports the text
    /// through captionEdited and leaves the row as it is until the rename is done.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    QStringList mimeTypes() const override;
    /// The dragged rows, in list order: a FileRowsMimeData, also as file URLs (text/uri-list)
    /// of their FullPath.
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    Qt::DropActions supportedDragActions() const override;

signals:
    /// The user finished editing row `index`'s caption with `text`.
    void captionEdited(int index, const QString& text);

private:
    int moveToWaiting(int index);

    std::vector<FileListRow> rows_;  // the listing's rows: the first shown_ are shown
    size_t shown_ = 0;
    NameOrder order_;
};
