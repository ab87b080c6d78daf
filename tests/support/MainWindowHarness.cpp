/*
 * Builds the main window around the harness's own fakes and drives it with simulated keys. The
 * fakes are declared before the windows in the struct, so they are destroyed after them.
 */
#include "support/MainWindowHarness.h"

#include "desktop/HttpGet.h"
#include "support/TestEnv.h"

#include <QApplication>

MainWindowHarness::MainWindowHarness(PlayerDevice* mplayer, PlayerDevice* slave,
                                     const QDBusConnection* bus) {
    windows = std::make_unique<AppWindows>(
        AppServices{dialogs, shell, mplayer, slave, TestEnv::home() + "/program/", &tray, bus,
                    DirectHttpGet()});
}

MainWindowHarness::~MainWindowHarness() = default;

void MainWindowHarness::show() {
    form().show();
    // Makes this the active window, so that press() can find a focus widget.
    QApplication::setActiveWindow(&form());
    (void)QTest::qWaitForWindowExposed(&form());
}

void MainWindowHarness::press(QKeySequence key, QWidget* target) {
    QWidget* w = target ? target : QApplication::focusWidget();
    if (!w) w = &form();
    // Only the first key combination of a sequence is pressed.
    const QKeyCombination k = key[0];
    QTest::keyClick(w, k.key(), k.keyboardModifiers());
}
