/*
 * Puts QSystemTrayIcon behind the TrayIcon interface: calls are passed on to it, and its
 * activation signal is emitted again, without the reason, when activationRestores() accepts that
 * reason.
 */
#include "desktop/TrayIcon.h"

#include <QSystemTrayIcon>

QtTrayIcon::QtTrayIcon(const QIcon& icon) : icon_(std::make_unique<QSystemTrayIcon>(icon)) {
    connect(icon_.get(), &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                if (activationRestores(reason)) emit activated();
            });
}

QtTrayIcon::~QtTrayIcon() = default;

// A middle click or a context-menu request gives false, so neither leads to activated().
bool activationRestores(QSystemTrayIcon::ActivationReason reason) {
    return reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick;
}

bool QtTrayIcon::isAvailable() const { return QSystemTrayIcon::isSystemTrayAvailable(); }

void QtTrayIcon::setVisible(bool visible) { icon_->setVisible(visible); }

bool QtTrayIcon::isVisible() const { return icon_->isVisible(); }

void QtTrayIcon::setHint(const QString& hint) { icon_->setToolTip(hint); }

QString QtTrayIcon::hint() const { return icon_->toolTip(); }

void QtTrayIcon::setMenu(QMenu* menu) { icon_->setContextMenu(menu); }
