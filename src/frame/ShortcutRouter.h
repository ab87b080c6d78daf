#pragma once
#include <QObject>

class QMainWindow;
struct AppState;

// Lets the main window's short-cuts win over the focused edit box: in the title box or the
// folder box, Ctrl+C, Ctrl+V, Ctrl+A, Ctrl+F and the other window short-cuts run their actions
// instead of editing. In-place editors of the lists keep Esc and Enter for ending the edit,
// except that Esc in a description edit opened by "Edit description" goes to Stop, which
// cancels that edit.
class ShortcutRouter : public QObject {
    Q_OBJECT
public:
    ShortcutRouter(QMainWindow* window, const AppState& state);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QMainWindow* window_;
    const AppState& state_;
};
