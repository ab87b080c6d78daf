#pragma once
#include "frame/AppWindows.h"
#include "support/FakeTrayIcon.h"
#include "support/RecordingShell.h"
#include "support/ScriptedDialogs.h"

#include <QAction>
#include <QDBusConnection>
#include <QTest>
#include <memory>

// The real main window with its four dialogs, built as the program builds them, but with
// scripted dialogs, a recording shell, a fake tray icon and the test process's temporary home.
// Construct it inside a test; `devices` may be left null. The media-player interface goes on
// `bus` when one is given (the test process has no session bus).
struct MainWindowHarness {
    explicit MainWindowHarness(PlayerDevice* mplayer = nullptr, PlayerDevice* slave = nullptr,
                               const QDBusConnection* bus = nullptr);
    ~MainWindowHarness();

    TForm1& form() { return *windows->Form1; }
    QAction* action(const char* name) { return form().actions.get(QString::fromLatin1(name)); }
    template <class W>
    W* find(const char* objectName) {
        return form().findChild<W*>(QString::fromLatin1(objectName));
    }
    /// Shows the window and waits until it is exposed, as the program's first show does.
    void show();
    /// Presses a key on `target` (the window when null), as a user would.
    void press(QKeySequence key, QWidget* target = nullptr);
    /// Makes the current play list one entry of a file written for it and plays it with PLAY,
    /// as a user would; the harness must have a device (a ScriptedDevice plays anything).
    void playAnEntry();

    ScriptedDialogs dialogs;
    RecordingShell shell;
    FakeTrayIcon tray;
    std::unique_ptr<AppWindows> windows;
};
