/*
 * Watches a view's key presses through an event filter and calls the given function for a plain
 * Enter. Each test that fails returns false, which lets the event go on to the view as usual.
 */
#include "frame/EnterOpensRow.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>

namespace {
class EnterFilter : public QObject {
public:
    EnterFilter(QAbstractItemView& view, std::function<void()> open)
        : QObject(&view), view_(view), open_(std::move(open)) {
        view.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &view_ || event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
        // Enter on the number pad carries KeypadModifier, so that bit is masked out; Shift+Enter
        // still fails the test.
        if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
        // An editor's Enter the editor let through reaches the view as well: the focus tells.
        if (QApplication::focusWidget() != &view_) return false;
        if (!view_.selectionModel() || !view_.selectionModel()->hasSelection()) return false;
        open_();
        // Returning true stops the view from handling the same key press too.
        return true;
    }

private:
    QAbstractItemView& view_;
    std::function<void()> open_;
};
}  // namespace

void OpenRowOnEnter(QAbstractItemView& view, std::function<void()> open) {
    // The view is the filter's parent and deletes it, so no pointer is kept.
    new EnterFilter(view, std::move(open));
}
