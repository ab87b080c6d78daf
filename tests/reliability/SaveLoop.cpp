// save_loop MODE FILE: saves version 1, 0, 1, 0, ... of a 5,000-entry play list (MODE
// "playlist", through WritePlayListFile) or of the settings (MODE "settings", through
// SettingsStore) to FILE, for ever. Writes one byte to stdout when the versions are ready and
// the first save begins, so the test can kill it at a moment of its choosing.
#include "SaveVersions.h"

#include "platform/SettingsStore.h"
#include "playlists/PlayListFile.h"

#include <cstdio>
#include <cstring>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: save_loop playlist|settings FILE\n");
        return 2;
    }
    const bool playList = std::strcmp(argv[1], "playlist") == 0;
    const QString path = QString::fromLocal8Bit(argv[2]);
    const SaveVersions::PlayList versions[2] = {SaveVersions::playList(0),
                                                SaveVersions::playList(1)};
    if (write(STDOUT_FILENO, "R", 1) != 1) return 1;
    for (unsigned round = 1;; ++round) {
        const int v = int(round % 2);
        if (playList) {
            WritePlayListFile(path, versions[v].title, versions[v].entries);
        } else {
            SettingsStore store(path);
            SaveVersions::writeSettings(store, v);
            store.commit();
        }
    }
}
