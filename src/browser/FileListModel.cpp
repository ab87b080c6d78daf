/*
 * Holds a folder's rows in one vector, of which views see only the first shown_; the rest wait
 * behind them in the same order. Showing more rows moves that boundary, while a rename moves one
 * row within the shown part or across the boundary. The model does not sort what setRows receives:
 * the searches for a renamed row's place rely on rows that arrive in the order of order_. Drags
 * leave as copies of the rows.
 */
#include "browser/FileListModel.h"

#include "platform/FileNames.h"

#include <QMimeData>
#include <QUrl>
#include <algorithm>
#include <iterator>
#include <set>
#include <stdexcept>

// The loop reads rows_, since the parameter has been moved from by then.
FileRowsMimeData::FileRowsMimeData(std::vector<FileListRow> rows) : rows_(std::move(rows)) {
    QList<QUrl> urls;
    for (const FileListRow& r : rows_) urls << FileNames::fileUrl(r.FullPath);
    setUrls(urls);
}

std::vector<FileListRow> FileRowsMimeData::rowsOf(const QMimeData* data) {
    // The cast gives null for MIME data of another class, so a drag from elsewhere yields no rows.
    if (const auto* own = qobject_cast<const FileRowsMimeData*>(data)) return own->rows();
    return {};
}

FileListModel::FileListModel(QObject* parent) : QAbstractTableModel(parent) {}

std::vector<FileListRow> FileListModel::setRows(std::vector<FileListRow> rows, int shownAtOnce) {
    beginResetModel();
    std::swap(rows_, rows);
    // A negative shownAtOnce shows everything; 20,000 with 50,000 rows leaves 30,000 waiting. The
    // old rows go back to the caller, who decides where they are freed.
    shown_ = shownAtOnce < 0 ? rows_.size() : std::min(rows_.size(), size_t(shownAtOnce));
    endResetModel();
    return rows;
}

const FileListRow& FileListModel::row(int index) const {
    if (index < 0 || index >= count()) throw std::out_of_range("no such row of the file list");
    return rows_[size_t(index)];
}

int FileListModel::showWaitingRows(int atMost) {
    const int n = std::min(atMost, waitingCount());
    // Qt's insert signals need at least one row, so an empty step returns before them.
    if (n <= 0) return 0;
    beginInsertRows({}, count(), count() + n - 1);
    shown_ += size_t(n);
    endInsertRows();
    return n;
}

int FileListModel::setFileName(int index, const QString& name) {
    if (index < 0 || index >= count()) return -1;
    FileListRow& r = rows_[size_t(index)];
    // Must be cut before FileName changes: "/m/a.mp3" has 8 characters and its name 5, so the
    // first 3, "/m/", are kept.
    const QString folder = r.FullPath.left(r.FullPath.size() - r.FileName.size());
    r.FileName = name;
    r.FullPath = folder + name;
    // rows_[shown_] is the first waiting row. A name equal to it still belongs at the end of the
    // shown part.
    if (waitingCount() > 0 && order_.compare(name, rows_[shown_].FileName) > 0)
        return moveToWaiting(index);
    const int target = order_.insertionIndex(rows(), name, index);
    if (target != index) {
        // beginMoveRows counts the destination before the move.
        const int destination = target > index ? target + 1 : target;
        // A move, unlike a reset, lets views keep the row's selection. Renaming B to Dx in A B C D
        // E gives target 3 and destination 4, and the rotation makes it A C D Dx E.
        beginMoveRows({}, index, index, {}, destination);
        const auto at = rows_.begin();
        if (target < index) std::rotate(at + target, at + index, at + index + 1);
        else std::rotate(at + index, at + index + 1, at + target + 1);
        endMoveRows();
    }
    const QModelIndex at = this->index(target, FilenameColumn);
    emit dataChanged(at, at);
    return target;
}

int FileListModel::moveToWaiting(int index) {
    // Its place is past the first waiting row: it waits there, so the order holds once every
    // row is shown.
    const QString name = rows_[size_t(index)].FileName;
    size_t lo = shown_, hi = rows_.size();
    while (lo < hi) {  // upper bound, as insertionIndex
        const size_t mid = (lo + hi) / 2;
        if (order_.compare(rows_[mid].FileName, name) <= 0) lo = mid + 1;
        else hi = mid;
    }
    beginRemoveRows({}, index, index);
    // Rows index+1 … lo-1 move up one; the renamed row goes just before row lo.
    std::rotate(rows_.begin() + index, rows_.begin() + index + 1, rows_.begin() + qsizetype(lo));
    // With A B C shown and D F waiting, A renamed to E gives lo = 4 and the vector B C D E F. The
    // boundary drops from 3 to 2, so B and C stay shown and D is still the first to wait.
    --shown_;
    endRemoveRows();
    return -1;
}

// Searches the shown rows only, so a file whose row still waits gives -1 too.
int FileListModel::rowOfPath(const QString& path) const {
    for (int i = 0; i < count(); ++i)
        if (rows_[size_t(i)].FullPath == path) return i;
    return -1;
}

void FileListModel::removeRowAt(int index) {
    if (index < 0 || index >= count()) return;
    beginRemoveRows({}, index, index);
    rows_.erase(rows_.begin() + index);
    // The erase moves the waiting rows up as well; with the old boundary, one of them would appear
    // without an insert signal.
    --shown_;
    endRemoveRows();
}

int FileListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count();
}

int FileListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant FileListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= count()) return {};
    const FileListRow& r = rows_[size_t(index.row())];
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        switch (index.column()) {
        // Shown with U+FFFD for bytes that are not UTF-8; edited whole, so that the parts the
        // user does not touch keep their bytes.
        case FilenameColumn: return role == Qt::DisplayRole ? FileNames::shown(r.FileName) : r.FileName;
        case SizeColumn: return r.SizeText;
        case DateColumn: return r.DateText;
        default: return {};
        }
    }
    if (role == Qt::TextAlignmentRole && index.column() != FilenameColumn)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant FileListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal) return {};
    if (role == Qt::DisplayRole) {
        switch (section) {
        case FilenameColumn: return QStringLiteral("Filename");
        case SizeColumn: return QStringLiteral("Size");
        case DateColumn: return QStringLiteral("Date");
        default: return {};
        }
    }
    if (role == Qt::TextAlignmentRole && section != FilenameColumn)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

Qt::ItemFlags FileListModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
    if (index.column() == FilenameColumn) f |= Qt::ItemIsEditable;
    return f;
}

bool FileListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !index.isValid() || index.column() != FilenameColumn) return false;
    // Nothing is stored here: the edit goes out as a signal, and the false result says that the
    // model has not changed. The new name reaches the row through setFileName.
    emit captionEdited(index.row(), value.toString());
    return false;
}

QStringList FileListModel::mimeTypes() const { return {QStringLiteral("text/uri-list")}; }

QMimeData* FileListModel::mimeData(const QModelIndexList& indexes) const {
    // A selected row comes with an index for each of its cells; the set reduces them to one and
    // puts the rows in list order, whatever order they were picked in.
    std::set<int> picked;
    for (const QModelIndex& i : indexes)
        if (i.isValid() && i.row() < count()) picked.insert(i.row());
    std::vector<FileListRow> dragged;
    for (int r : picked) dragged.push_back(rows_[size_t(r)]);
    // The rows are copies, so the drag keeps its files when the list is refilled meanwhile. The
    // caller owns the returned object.
    return new FileRowsMimeData(std::move(dragged));
}

Qt::DropActions FileListModel::supportedDragActions() const {
    return Qt::CopyAction | Qt::MoveAction;
}
