#pragma once
#include <QObject>

class DirTree;
class QAction;
class QComboBox;
class QWidget;

// The folder box cbDir (its edit text: the present folder or a typed one; its list: the
// bookmarks), "Add bookmark" and the switch that hides or shows the file-browser pane.
class NavigationAids : public QObject {
    Q_OBJECT
public:
    /// Makes cbDir editable, unsorted, ten lines high, never adding typed text to its list nor
    /// completing it from the list, and routes its Enter key to ComboBox1KeyPress. Nothing is owned.
    NavigationAids(DirTree& dirtree1, QComboBox& cbDir, QWidget& LEFT_PANEL,
                   QAction& VISIBLE_FILE, QObject* parent = nullptr);

    /// A key pressed in the folder box. Enter (or Return) sets the tree's Directory to the
    /// edit text and returns true: the key is swallowed. Any other key: false, nothing done.
    bool ComboBox1KeyPress(int key);
    /// Appends the tree's present folder to the bookmarks unless a bookmark of exactly that
    /// path is there already (or no folder is selected). The edit text stays as it was.
    void ADDBOOKExecute();
    /// Inverts the visibility of LEFT_PANEL and sets VISIBLE_FILE's tick to the new state.
    /// Run by the action and by the header button SpeedButton1.
    void VISIBLE_FILEExecute();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DirTree& dirtree1_;
    QComboBox& cbDir_;
    QWidget& leftPanel_;
    QAction& visibleFile_;
};
