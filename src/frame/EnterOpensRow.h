#pragma once
#include <functional>

class QAbstractItemView;

// Enter (or Return) on a row of `view` runs `open`, as a double-click on the row does: only
// while the view itself has the focus and a row is selected, so Enter in the view's open
// in-place editor stays the editor's (it commits the edit). Alt+Enter and the like are not
// Enter. The filter lives as long as the view.
void OpenRowOnEnter(QAbstractItemView& view, std::function<void()> open);
