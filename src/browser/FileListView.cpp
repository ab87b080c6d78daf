/*
 * Sets up a tree view as the file list and adds select-on-rest through an event filter on its
 * viewport. Each mouse move records the position, picks the cursor and restarts or stops a
 * single-shot timer; when the timer runs out, the row at the last position is selected. The filter
 * object is a child of the view and holds the hot-track flag, so the free functions find it there
 * and setUp must come before them.
 */
#include "browser/FileListView.h"

#include "browser/FileListModel.h"
#include "widgets/HotTrackDelegate.h"

#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QTreeView>

namespace {
// Watches the pointer over the list's rows: hand pointer over a row, and with hot tracking
// the row under a resting pointer becomes the selection.
class RowHover : public QObject {
public:
    explicit RowHover(QTreeView& view) : QObject(&view), view_(view) {
        setObjectName("FileListRowHover");
        rest_.setSingleShot(true);
        rest_.setInterval(FileListView::HoverSelectMs);
        connect(&rest_, &QTimer::timeout, this, &RowHover::selectRestingRow);
        view.viewport()->installEventFilter(this);
    }

    bool hotTrack = true;

protected:
    // Returns false for every event, so the view still handles clicks, drags and selection itself.
    bool eventFilter(QObject*, QEvent* e) override {
        switch (e->type()) {
        case QEvent::MouseMove: {
            const auto* me = static_cast<QMouseEvent*>(e);
            pos_ = me->position().toPoint();
            const bool onRow = view_.indexAt(pos_).isValid();
            view_.viewport()->setCursor(onRow ? Qt::PointingHandCursor : Qt::ArrowCursor);
            // start() on a running timer begins the wait again: moves at 0 ms and 300 ms select at
            // 800 ms, not at 500.
            if (hotTrack && onRow && me->buttons() == Qt::NoButton) rest_.start();
            else rest_.stop();
            break;
        }
        case QEvent::Leave:
        case QEvent::MouseButtonPress:
            rest_.stop();
            break;
        default:
            break;
        }
        return false;
    }

private:
    void selectRestingRow() {
        // Checked again here because setHotTrack changes only the flag and leaves a running timer
        // alone.
        if (!hotTrack || QApplication::mouseButtons() != Qt::NoButton) return;
        // Not while a caption is being edited in place (the editor sits on the viewport).
        QWidget* focus = QApplication::focusWidget();
        if (focus && view_.viewport()->isAncestorOf(focus)) return;
        // Looked up afresh, since the rows may have scrolled or been replaced during the wait.
        const QModelIndex at = view_.indexAt(pos_);
        if (!at.isValid()) return;
        // ClearAndSelect drops a selection of several rows in favour of this one.
        view_.selectionModel()->setCurrentIndex(
            at, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }

    QTreeView& view_;
    QTimer rest_;
    QPoint pos_;
};

// RowHover has no Q_OBJECT, so the object name alone identifies it and must match the one its
// constructor sets.
RowHover* hoverOf(const QTreeView& view) {
    return view.findChild<RowHover*>("FileListRowHover", Qt::FindDirectChildrenOnly);
}
}  // namespace

namespace FileListView {

void setUp(QTreeView& view, FileListModel& model) {
    view.setModel(&model);
    view.setRootIsDecorated(false);
    view.setItemsExpandable(false);
    view.setUniformRowHeights(true);
    view.setAllColumnsShowFocus(true);
    view.setSelectionMode(QAbstractItemView::ExtendedSelection);
    view.setSelectionBehavior(QAbstractItemView::SelectRows);
    view.setSortingEnabled(false);
    view.header()->setSectionsClickable(false);
    view.header()->setStretchLastSection(false);
    for (int c = 0; c < FileListModel::ColumnCount; ++c)
        view.setColumnWidth(c, FileListModel::ColumnWidths[c]);
    view.setDragEnabled(true);
    view.setDragDropMode(QAbstractItemView::DragOnly);
    view.setDefaultDropAction(Qt::CopyAction);
    // The caption is edited in place only when the rename command asks for it.
    view.setEditTriggers(QAbstractItemView::NoEditTriggers);
    view.setMinimumWidth(200);
    view.setToolTip(QStringLiteral("Double-click on file to play it or open as document"));
    // Without tracking, moves arrive only while a button is held, and those never start the rest
    // timer.
    view.setMouseTracking(true);
    view.viewport()->setAttribute(Qt::WA_Hover, true);
    // The highlight under the pointer shows in both hot-tracking states.
    if (!dynamic_cast<HotTrackDelegate*>(view.itemDelegate()))
        view.setItemDelegate(new HotTrackDelegate(&view));
    if (!hoverOf(view)) new RowHover(view);
}

void setHotTrack(QTreeView& view, bool on) {
    if (RowHover* h = hoverOf(view)) h->hotTrack = on;
}

bool hotTrack(const QTreeView& view) {
    const RowHover* h = hoverOf(view);
    return h && h->hotTrack;
}

}  // namespace FileListView
