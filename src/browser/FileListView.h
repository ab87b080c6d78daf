#pragma once

class FileListModel;
class QTreeView;

// How ListView1 looks and behaves: several rows selectable, whole-row selection kept visible
// without the focus, the three columns at their widths, headers that do not sort, drags that
// start by themselves, in-place caption editing (started by the rename command
// through QAbstractItemView::edit), a hand
// pointer and a highlight over rows, and with HotTrack a row selected when the pointer rests
// on it for a moment.
namespace FileListView {

/// How long the pointer must rest on a row before hot tracking selects it.
inline constexpr int HoverSelectMs = 500;

/// Puts `model` on `view` and sets it up as described above (HotTrack on).
void setUp(QTreeView& view, FileListModel& model);

/// Switches the select-on-rest behaviour; the hand pointer and highlight stay either way.
void setHotTrack(QTreeView& view, bool on);
bool hotTrack(const QTreeView& view);

}  // namespace FileListView
