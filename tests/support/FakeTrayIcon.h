#pragma once
#include "desktop/TrayIcon.h"

#include <QMenu>
#include <QPointer>

// A notification-area icon for tests: it remembers what it was told, and a test clicks it with
// activate(reason), which the real icon's activation rule filters, or doubleClick(). `available` = false plays a desktop without a notification area.
class FakeTrayIcon : public TrayIcon {
public:
    bool available = true;
    bool visible = false;
    QString hintText;
    QPointer<QMenu> menu;
    int shows = 0;

    bool isAvailable() const override { return available; }
    void setVisible(bool v) override {
        if (v && !visible) ++shows;
        visible = v;
    }
    bool isVisible() const override { return visible; }
    void setHint(const QString& h) override { hintText = h; }
    QString hint() const override { return hintText; }
    void setMenu(QMenu* m) override { menu = m; }
    void activate(QSystemTrayIcon::ActivationReason reason) {
        if (visible && activationRestores(reason)) emit activated();
    }
    void doubleClick() { activate(QSystemTrayIcon::DoubleClick); }
};
