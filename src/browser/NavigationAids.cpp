#include "browser/NavigationAids.h"

#include "platform/DirTree.h"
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
    if (cbDir_.findText(folder, Qt::MatchFixedString) >= 0) return;  // caseless match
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
