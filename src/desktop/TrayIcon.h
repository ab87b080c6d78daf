#pragma once
#include <QIcon>
#include <QString>
#include <functional>
#include <memory>

class QMenu;
class QSystemTrayIcon;

// The notification-area icon as the program uses it: shown or removed, a hint, a menu on
// right-click, and a double-click.
class TrayIcon {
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
    /// Runs when the user double-clicks the shown icon.
    std::function<void()> onDoubleClick;
};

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
