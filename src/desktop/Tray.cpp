#include "desktop/Tray.h"

#include "core/TSettings.h"
#include "desktop/TrayIcon.h"

#include <QAction>
#include <QMenu>
#include <QTimer>
#include <QWidget>

Tray::Tray(TrayIcon& icon, QWidget& window, const TSettings& settings)
    : icon_(icon), window_(window), settings_(settings) {
    icon_.setVisible(false);
    icon_.setHint("Sonabel");
    connect(&icon_, &TrayIcon::activated, this, [this] {
        if (!restoreItem_) Restore1Click();
        else if (restoreItem_->isEnabled()) restoreItem_->trigger();
    });
}

void Tray::setMenu(QMenu* trayPopupMenu, QAction* restoreItem) {
    icon_.setMenu(trayPopupMenu);
    restoreItem_ = restoreItem;
}

void Tray::setHint(const QString& text) { icon_.setHint(text.isEmpty() ? QString("Sonabel") : text); }

QString Tray::hint() const { return icon_.hint(); }

void Tray::MinimizeToTray() {
    if (!settings_.MinToTray || !icon_.isAvailable()) return;
    icon_.setVisible(true);
    // Hiding from inside the window's own state change confuses some window managers, so the
    // window goes once that change is over.
    QTimer::singleShot(0, this, [this] { hideMinimisedWindow(); });
}

void Tray::hideMinimisedWindow() {
    // Restored meanwhile (or the icon was taken away): the window stays.
    if (!(window_.windowState() & Qt::WindowMinimized) || !icon_.isVisible()) return;
    window_.hide();
}

void Tray::RestoreFromTray() {
    icon_.setVisible(false);
    window_.show();
    window_.raise();
    window_.activateWindow();
}

void Tray::Restore1Click() {
    if (window_.windowState() & Qt::WindowMinimized)
        window_.setWindowState((window_.windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    else
        RestoreFromTray();  // not minimised (already restored elsewhere): just bring it back
}
