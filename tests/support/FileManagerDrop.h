#pragma once
// A file manager's drag (text/uri-list, from no view of the program) over a window, dropped as
// the desktop delivers a drop: through the window, which routes it to the widget under the point.
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>
#include <QWindow>

/// Drags `urls` over `window` and drops them at `at` in `over`'s coordinates; true when the drop
/// was taken.
inline bool dropFromFileManager(QWidget& window, const QList<QUrl>& urls, QWidget* over, QPoint at) {
    QMimeData data;
    data.setUrls(urls);
    QWindow* handle = window.windowHandle();
    const QPoint p = over->mapTo(&window, at);
    QDragEnterEvent enter(p, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(handle, &enter);
    QDragMoveEvent move(p, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(handle, &move);
    if (!move.isAccepted()) return false;
    QDropEvent drop(p, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(handle, &drop);
    return drop.isAccepted();
}
