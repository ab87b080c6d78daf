#pragma once
#include <QObject>
#include <QPointer>
#include <QString>

struct UserSettings;
class TrayIcon;
class QAction;
class QMenu;
class QWidget;

// Minimising to the notification area and coming back from there. The icon is hidden at
// start with the hint "Sonabel". The main window runs MinimizeToTray when it becomes
// minimised and RestoreFromTray when it stops being minimised (its minimise and restore are
// the application's).
class Tray : public QObject {
public:
    /// `icon` and `window` must outlive this object; `settings` is read at each minimise.
    Tray(TrayIcon& icon, QWidget& window, const UserSettings& settings);

    /// Gives the icon its right-click menu, `TrayPopupMenu`, and the menu's default item
    /// "Restore" (whose handler, bound by the window, is Restore1Click): a click or double-click
    /// on the icon triggers the item when it is enabled. Without an item it runs Restore1Click.
    void setMenu(QMenu* trayPopupMenu, QAction* restoreItem);

    /// The tray's part of the program title: the icon's hint. Empty text stands for "Sonabel".
    void setHint(const QString& text);
    QString hint() const;

    /// With MinToTray on and a notification area present: shows the icon, then hides the
    /// window, which takes its task-bar entry away. Otherwise the window stays minimised on the
    /// task bar (without a notification area it could not come back).
    void MinimizeToTray();
    /// Removes the icon, shows the window (and its task-bar entry) and brings it to the front.
    void RestoreFromTray();
    /// "Restore" in the tray menu: the window leaves its minimised state, which raises the
    /// restore event and so RestoreFromTray.
    void Restore1Click();

private:
    void hideMinimisedWindow();

    TrayIcon& icon_;
    QWidget& window_;
    const UserSettings& settings_;
    QPointer<QAction> restoreItem_;
};
