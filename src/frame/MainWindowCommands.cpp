// The main window as the command gate: what a user's command acts on is complete before it runs.
#include "browser/FileBrowser.h"
#include "frame/MainWindow.h"
#include "playlists/Library.h"

bool MainWindow::run(ActsOn acts, const std::function<void()>& command) {
    bool ran = false;
    guarded([&] {
        // The list first: a failed save of the list switched from stops the command there.
        const bool replaced = settlesPlayList(acts) && library && library->SettlePendingChange();
        if (settlesFileList(acts) && fileBrowser) fileBrowser->completeListing();
        if (replaced && acts == ActsOn::PlayListSelection) return;
        command();
        ran = true;
    });
    return ran;
}
