/*
 * Puts a tray object between a real window and a fake icon, and checks when the window hides, when
 * the icon shows and what brings the window back. Fixture wires them together: a change of the
 * window state passes through StateHook into the tray, and the Restore action calls back into it.
 * The tests then let the event loop turn before they look, because work queued by a state change
 * runs only there.
 */
#include "core/UserSettings.h"
#include "desktop/Tray.h"
#include "support/FakeTrayIcon.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QWidget>
#include <QWindowStateChangeEvent>
#include <gtest/gtest.h>

namespace {
// Runs the tray's handlers on the window's minimise and restore, as the main window does.
class StateHook : public QObject {
public:
    explicit StateHook(Tray& tray) : tray_(tray) {}
    // Compares the old state carried by the event with the state the window has now, so only a
    // change of the minimised flag reaches the tray. Maximising a normal window gives false for
    // both and calls neither handler. Returning false lets the window process the event as well.
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::WindowStateChange) {
            const bool was = static_cast<QWindowStateChangeEvent*>(e)->oldState() & Qt::WindowMinimized;
            const bool is = static_cast<QWidget*>(o)->windowState() & Qt::WindowMinimized;
            if (is && !was) tray_.MinimizeToTray();
            if (was && !is) tray_.RestoreFromTray();
        }
        return false;
    }

private:
    Tray& tray_;
};

// Declaration order matters: the tray is built from the icon, window and settings, and the hook
// from the tray. Destruction runs backwards, so the hook goes first and the dying window can no
// longer call into the tray.
struct Fixture {
    UserSettings settings;
    FakeTrayIcon icon;
    QWidget window;
    QMenu menu;
    QAction* restore = menu.addAction("Restore");
    Tray tray{icon, window, settings};
    StateHook hook{tray};
    Fixture() {
        window.installEventFilter(&hook);
        tray.setMenu(&menu, restore);
        QObject::connect(restore, &QAction::triggered, [this] { tray.Restore1Click(); });
        window.show();
    }
    void minimise() {
        window.setWindowState(window.windowState() | Qt::WindowMinimized);
        QApplication::processEvents();
    }
};

TEST(Tray, StartsHiddenWithProductHint) {
    Fixture f;
    EXPECT_FALSE(f.icon.visible);
    EXPECT_EQ(f.icon.hintText, "Sonabel");
    EXPECT_EQ(f.icon.menu, &f.menu);
    f.tray.setHint("Track one 0:12");
    EXPECT_EQ(f.tray.hint(), "Track one 0:12");
    f.tray.setHint("");
    EXPECT_EQ(f.tray.hint(), "Sonabel");
}

TEST(Tray, MinimiseHidesToTrayAndRestoreOrDoubleClickBringsBack) {
    for (const bool byDoubleClick : {false, true}) {
        Fixture f;
        f.tray.setHint("Song title");
        f.minimise();
        EXPECT_TRUE(f.icon.visible);
        EXPECT_EQ(f.icon.hintText, "Song title");
        EXPECT_FALSE(f.window.isVisible());

        if (byDoubleClick) f.icon.doubleClick();
        else f.restore->trigger();
        QApplication::processEvents();
        EXPECT_FALSE(f.icon.visible) << byDoubleClick;
        EXPECT_TRUE(f.window.isVisible());
        EXPECT_FALSE(f.window.windowState() & Qt::WindowMinimized);

        // And again: every minimise goes to the tray.
        f.minimise();
        EXPECT_TRUE(f.icon.visible);
        // One show for each of the two minimises; the count starts at zero because each way of
        // restoring gets a new fixture.
        EXPECT_EQ(f.icon.shows, 2);
    }
}

// Hosts that speak StatusNotifierItem send a single click (Activate) and never a double-click.
TEST(Tray, AClickOrADoubleClickRestoresAndTheOtherActivationsDoNot) {
    const struct {
        QSystemTrayIcon::ActivationReason reason;
        bool restores;
    } cases[] = {
        {QSystemTrayIcon::Trigger, true},
        {QSystemTrayIcon::DoubleClick, true},
        {QSystemTrayIcon::Context, false},
        {QSystemTrayIcon::MiddleClick, false},
        {QSystemTrayIcon::Unknown, false},
    };
    for (const auto& c : cases) {
        Fixture f;
        f.minimise();
        f.icon.activate(c.reason);
        QApplication::processEvents();
        EXPECT_EQ(f.window.isVisible(), c.restores) << c.reason;
        // Window and icon swap places: whenever one is visible the other is not.
        EXPECT_EQ(f.icon.visible, !c.restores) << c.reason;
    }
}

TEST(Tray, DoubleClickDoesNothingWhileRestoreIsDisabled) {
    Fixture f;
    f.minimise();
    f.restore->setEnabled(false);
    f.icon.doubleClick();
    QApplication::processEvents();
    EXPECT_TRUE(f.icon.visible);
    EXPECT_FALSE(f.window.isVisible());
}

TEST(Tray, OptionOffOrNoTrayKeepsTheWindowOnTheTaskBar) {
    for (const bool optionOff : {true, false}) {
        Fixture f;
        // Switched off after the tray was built, so the option has to count at the time of the
        // minimise.
        if (optionOff) f.settings.MinToTray = false;
        else f.icon.available = false;
        f.minimise();
        EXPECT_FALSE(f.icon.visible);
        // Qt still reports a minimised window as visible; only a hidden one gives false.
        EXPECT_TRUE(f.window.isVisible());  // still there, minimised, on the task bar
        EXPECT_TRUE(f.window.windowState() & Qt::WindowMinimized);
        // Restoring from the task bar shows no icon.
        f.window.setWindowState(f.window.windowState() & ~Qt::WindowMinimized);
        QApplication::processEvents();
        EXPECT_FALSE(f.icon.visible);
        // The count also rules out an icon that appeared briefly and went away again.
        EXPECT_EQ(f.icon.shows, 0);
        EXPECT_TRUE(f.window.isVisible());
    }
}

TEST(Tray, RestoredBeforeTheHideRunsStaysVisible) {
    Fixture f;
    // No events are processed between these two calls, so anything the minimise left for later
    // finds the window already restored.
    f.window.setWindowState(f.window.windowState() | Qt::WindowMinimized);
    f.window.setWindowState(f.window.windowState() & ~Qt::WindowMinimized);  // same turn
    QApplication::processEvents();
    EXPECT_TRUE(f.window.isVisible());
    EXPECT_FALSE(f.icon.visible);
}
}  // namespace
