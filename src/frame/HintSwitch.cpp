/*
 * Suppresses the tool tips of one window through an application-wide event filter, kept as a
 * direct child of that window; having no such child means hints are on.
 */
#include "frame/HintSwitch.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

HintSwitch::HintSwitch(QWidget* window) : QObject(window), window_(window) {
    setObjectName("HintSwitch");
    qApp->installEventFilter(this);
}

void HintSwitch::setShowHints(QWidget* window, bool on) {
    if (!window) return;
    auto* sw = window->findChild<HintSwitch*>(QString(), Qt::FindDirectChildrenOnly);
    if (!sw) sw = new HintSwitch(window);
    sw->on_ = on;
}

bool HintSwitch::showsHints(const QWidget* window) {
    if (!window) return true;
    const auto* sw = window->findChild<HintSwitch*>(QString(), Qt::FindDirectChildrenOnly);
    return !sw || sw->on_;
}

bool HintSwitch::eventFilter(QObject* watched, QEvent* event) {
    if (on_ || event->type() != QEvent::ToolTip || !watched->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(watched);
    // True swallows the event, so no tip appears; widgets outside this window keep theirs.
    return w == window_ || window_->isAncestorOf(w);
}
