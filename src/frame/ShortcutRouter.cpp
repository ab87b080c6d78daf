#include "frame/ShortcutRouter.h"

#include "core/AppState.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>

namespace {
// The item view whose in-place editor `w` is, or nullptr.
QAbstractItemView* editedView(QWidget* w) {
    // Starts at the parent, so a view that has the focus itself does not count as its own editor.
    for (QWidget* p = w ? w->parentWidget() : nullptr; p; p = p->parentWidget())
        if (auto* view = qobject_cast<QAbstractItemView*>(p)) return view;
    return nullptr;
}

bool isEndOfEditKey(const QKeyEvent* k) {
    return (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier &&
           (k->key() == Qt::Key_Escape || k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter);
}

// The keys a text box edits with, as in every text field of a Linux desktop, fixed here so that
// no desktop's extra bindings (an Emacs Ctrl+E for the line's end) take a key of the window:
// typing (with Shift or AltGr too); the arrows, Home and End, alone or with Shift and Ctrl;
// Backspace and Del, alone or with Shift or Ctrl; the clipboard's Ctrl+A, Ctrl+C, Ctrl+V and
// Ctrl+X and their older Ctrl+Ins, Shift+Ins and Shift+Del; undo Ctrl+Z and redo Ctrl+Shift+Z
// and Ctrl+Y; and whatever the desktop binds to copy, cut, paste, undo, redo and select-all.
bool isTextBoxKey(const QKeyEvent* k) {
    const Qt::KeyboardModifiers mods = k->modifiers() & ~Qt::KeypadModifier;
    const int key = k->key();
    const bool typing = (mods & ~(Qt::ShiftModifier | Qt::GroupSwitchModifier)) == Qt::NoModifier;
    if (typing && !k->text().isEmpty() && k->text().front().isPrint()) return true;
    switch (key) {
    case Qt::Key_Left: case Qt::Key_Right: case Qt::Key_Up: case Qt::Key_Down:
    case Qt::Key_Home: case Qt::Key_End:
        if ((mods & ~(Qt::ShiftModifier | Qt::ControlModifier)) == Qt::NoModifier) return true;
        break;
    case Qt::Key_Backspace: case Qt::Key_Delete:
        if (mods == Qt::NoModifier || mods == Qt::ShiftModifier || mods == Qt::ControlModifier) return true;
        break;
    case Qt::Key_Insert:
        if (mods == Qt::ShiftModifier || mods == Qt::ControlModifier) return true;
        break;
    case Qt::Key_A: case Qt::Key_C: case Qt::Key_V: case Qt::Key_X: case Qt::Key_Y: case Qt::Key_Z:
        if (mods == Qt::ControlModifier) return true;
        if (key == Qt::Key_Z && mods == (Qt::ControlModifier | Qt::ShiftModifier)) return true;
        break;
    default:
        break;
    }
    for (const QKeySequence::StandardKey s : {QKeySequence::Copy, QKeySequence::Cut, QKeySequence::Paste,
                                              QKeySequence::Undo, QKeySequence::Redo, QKeySequence::SelectAll})
        if (k->matches(s)) return true;
    return false;
}
}  // namespace

ShortcutRouter::ShortcutRouter(QMainWindow* window, const AppState& state)
    : QObject(window), window_(window), state_(state) {
    qApp->installEventFilter(this);
}

bool ShortcutRouter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ShortcutOverride) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget) return false;
    auto* key = static_cast<QKeyEvent*>(event);

    // A pop-up's list closes on Esc (or Enter) while the override is delivered, and the window's
    // short-cuts, looked up after it, would find Esc too: an accepted override runs none.
    if (QWidget* popup = QApplication::activePopupWidget()) {
        key->accept();
        // Inside the pop-up its own handling of the override runs on; a key the window's
        // focused control gets meanwhile is the pop-up's, not that control's.
        return widget != popup && !popup->isAncestorOf(widget);
    }
    if (widget->window() != window_) return false;

    if (QAbstractItemView* view = editedView(widget); view && isEndOfEditKey(key)) {
        const bool descriptionEdit = view->objectName() == "PlayList" && state_.EditingDescription &&
                                     key->key() == Qt::Key_Escape;
        if (!descriptionEdit) return false;
    }
    if (qobject_cast<QLineEdit*>(widget) && isTextBoxKey(key)) {
        key->accept();  // the box's: no short-cut, however the window binds the key
        return true;
    }
    const QKeySequence pressed(key->keyCombination());
    for (QAction* a : window_->actions()) {
        if (!a->isEnabled() || a->shortcutContext() != Qt::WindowShortcut) continue;
        for (const QKeySequence& s : a->shortcuts()) {
            if (s.matches(pressed) == QKeySequence::ExactMatch) {
                event->ignore();  // not taken by the widget: the window's short-cut runs
                return true;
            }
        }
    }
    return false;
}
