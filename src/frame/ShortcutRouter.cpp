/*
 * Watches the whole application for ShortcutOverride, the event by which Qt asks the focused
 * widget whether it wants a key before short-cuts are tried. When the key matches an enabled
 * window short-cut, the filter leaves the event ignored and hides it from the widget, so Qt goes
 * on to run the action. Other keys pass through untouched.
 */
#include "frame/ShortcutRouter.h"

#include "core/AppState.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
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
    return k->modifiers() == Qt::NoModifier &&
           (k->key() == Qt::Key_Escape || k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter);
}
}  // namespace

ShortcutRouter::ShortcutRouter(QMainWindow* window, const AppState& state)
    : QObject(window), window_(window), state_(state) {
    qApp->installEventFilter(this);
}

bool ShortcutRouter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ShortcutOverride) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    // Keys typed in dialogs and other top-level windows keep their usual meaning.
    if (!widget || widget->window() != window_) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const QKeySequence pressed(key->keyCombination());

    if (QAbstractItemView* view = editedView(widget); view && isEndOfEditKey(key)) {
        // Esc in a description edit falls through to the loop below; the other end-of-edit keys go
        // to the editor.
        const bool descriptionEdit = view->objectName() == "PlayList" && state_.EditingDescription &&
                                     key->key() == Qt::Key_Escape;
        if (!descriptionEdit) return false;
    }
    for (QAction* a : window_->actions()) {
        // A disabled action does not claim its key, so the edit box still gets it.
        if (!a->isEnabled() || a->shortcutContext() != Qt::WindowShortcut) continue;
        for (const QKeySequence& s : a->shortcuts()) {
            // A short-cut of several strokes gives a partial match on its first one and is not
            // taken here.
            if (s.matches(pressed) == QKeySequence::ExactMatch) {
                event->ignore();  // not taken by the widget: the window's short-cut runs
                return true;
            }
        }
    }
    return false;
}
