#pragma once
#include <QIcon>
#include <QObject>
#include <QString>
#include <QSystemTrayIcon>
#include <memory>

class QMenu;

// The notification-area icon as the program uses it: shown or removed, a hint, a menu on
// right-click, and its activation (a click or a double-click).
class TrayIcon : public QObject {
    Q_OBJECT
public:
    virtual ~TrayIcon() = default;
    /// False where the desktop has no notification area (stock GNOME, a bare X server).
    virtual bool isAvailable() const = 0;
    virtual void setVisible(bool visible) = 0;
    virtual bool isVisible() const = 0;
    virtual void setHint(const QString& hint) = 0;
    virtual QString hint() const = 0;
    /// The menu shown on right-click; not owned.
    virtual void setMenu(QMenu* menu) = 0;

signals:
    /// The user activated the shown icon: a double-click, or the single click that
    /// StatusNotifierItem hosts (KDE Plasma, GNOME's AppIndicator extension) send as Activate.
    void activated();
};

/// Whether an activation of the tray icon brings the window back: a click (Trigger, which is
/// all a StatusNotifierItem host sends) or a double-click. The context menu opens by itself.
bool activationRestores(QSystemTrayIcon::ActivationReason reason);

// The real icon: QSystemTrayIcon.
class QtTrayIcon : public TrayIcon {
public:
    explicit QtTrayIcon(const QIcon& icon);
    ~QtTrayIcon() override;
    bool isAvailable() const override;
    void setVisible(bool visible) override;
    bool isVisible() const override;
    void setHint(const QString& hint) override;
    QString hint() const override;
    void setMenu(QMenu* menu) override;

private:
    std::unique_ptr<QSystemTrayIcon> icon_;
};
