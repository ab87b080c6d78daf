#pragma once
#include <QObject>

class QMainWindow;
struct AppState;

// Decides who gets a key pressed in the main window, before the window's short-cuts are looked
// up (the ShortcutOverride of every key):
// - While a pop-up is open (the folder box's drop-down list, a menu, a completer's list), the
//   key is the pop-up's: no short-cut runs on it, so Esc that closes the list does not also stop.
// - An in-place editor of a list keeps Esc and Enter for ending its edit, except that Esc in a
//   description edit opened by "Edit description" goes to Stop, which cancels that edit.
// - A focused text box (the title box, the folder box, the lists' in-place editors) keeps the
//   keys it edits with (isTextBoxKey); every other key it gets, such as the F-keys, Esc and
//   Ctrl+F9, Ctrl+T, Ctrl+I, Ctrl+R, Ctrl+P, Ctrl+F or Ctrl+E, runs the window's short-cut.
// - Everywhere else the window's short-cuts win over what the focused control would do.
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
