/*
 * Builds the program's windows over the harness's own test services, or over those a caller hands
 * in, then drives the main window through key presses, models and actions as a user would.
 */
#include "support/MainWindowHarness.h"

#include "desktop/HttpGet.h"
#include "playback/Player.h"
#include "playlists/CurrentPlayList.h"
#include "playlists/PlayListEntry.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QTreeView>

MainWindowHarness::MainWindowHarness(PlayerDevice* mplayer, PlayerDevice* slave,
                                     const QDBusConnection* bus) {
    // The tray is lent by address: `windows` is declared last in the harness, so it is destroyed
    // before the tray it was given.
    windows = std::make_unique<AppWindows>(
        AppServices{dialogs, shell, mplayer, slave, TestEnv::home() + "/program/", &tray, bus,
                    DirectHttpGet()});
}

MainWindowHarness::MainWindowHarness(AppServices services)
    : windows(std::make_unique<AppWindows>(std::move(services))) {}

MainWindowHarness::~MainWindowHarness() = default;

void MainWindowHarness::show() {
    form().show();
    QApplication::setActiveWindow(&form());
    (void)QTest::qWaitForWindowExposed(&form());
}

// Without a target the key goes to the widget that has the focus, and to the window when none has
// it.
void MainWindowHarness::press(QKeySequence key, QWidget* target) {
    QWidget* w = target ? target : QApplication::focusWidget();
    if (!w) w = &form();
    // Of a longer sequence the first chord alone is pressed.
    const QKeyCombination k = key[0];
    QTest::keyClick(w, k.key(), k.keyboardModifiers());
}

void MainWindowHarness::playAnEntry() {
    PlayListEntry entry;
    entry.Description = "playing";
    entry.Path = TestEnv::makeTempDir("playing") + "/playing.mp3";
    TestEnv::writeFile(entry.Path, "ID3");
    PlayListModel& model = form().currentPlayList->model();
    model.setEntries({entry});
    form().ui.PlayList->selectionModel()->select(
        model.index(0, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    form().actions.run("PLAY");
}
