#include "browser/NavigationAids.h"

#include "widgets/DirTree.h"
#include "platform/FolderPath.h"

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

NavigationAids::NavigationAids(DirTree& dirtree1, QComboBox& cbDir, QWidget& LEFT_PANEL,
                               QAction& VISIBLE_FILE, QObject* parent)
    : QObject(parent), dirtree1_(dirtree1), cbDir_(cbDir), leftPanel_(LEFT_PANEL),
      visibleFile_(VISIBLE_FILE) {
    cbDir_.setEditable(true);
    // No completion from the bookmarks: typing goes where the user typed (the default
    // completer would turn "~/Music" into a bookmarked "~/Music/Rock/" as it is typed).
    cbDir_.setCompleter(nullptr);
    cbDir_.setMaxVisibleItems(10);
    cbDir_.setInsertPolicy(QComboBox::NoInsert);
    cbDir_.setDuplicatesEnabled(true);  // the list is ours to keep; typing never adds to it
    cbDir_.installEventFilter(this);
    if (QLineEdit* edit = cbDir_.lineEdit()) edit->installEventFilter(this);
    visibleFile_.setCheckable(true);
    visibleFile_.setChecked(!leftPanel_.isHidden());
}

bool NavigationAids::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress &&
        (watched == &cbDir_ || watched == cbDir_.lineEdit()))
        return ComboBox1KeyPress(static_cast<QKeyEvent*>(event)->key());
    return QObject::eventFilter(watched, event);
}

bool NavigationAids::ComboBox1KeyPress(int key) {
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
    dirtree1_.setDirectory(cbDir_.currentText());
    return true;
}

void NavigationAids::ADDBOOKExecute() {
    const QString folder = dirtree1_.Directory();
    if (folder == FolderPath::None) return;
    // Exact paths: Linux folders that differ only in case are different folders.
    if (cbDir_.findText(folder, Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0) return;
    const QString typed = cbDir_.currentText();
    cbDir_.addItem(folder);
    cbDir_.setEditText(typed);  // the first item would otherwise become the edit text
}

void NavigationAids::VISIBLE_FILEExecute() {
    // isHidden, not isVisible: the pane's own state, whether or not the window is shown.
    const bool show = leftPanel_.isHidden();
    leftPanel_.setVisible(show);
    visibleFile_.setChecked(show);
}
