#include "frame/MprisWindowControl.h"

#include "browser/FileListRow.h"
#include "core/CommandGate.h"
#include "core/ErrorGuard.h"
#include "core/TSettings.h"
#include "frame/ActionList.h"
#include "platform/Error.h"
#include "platform/PlayerDevice.h"
#include "playback/Player.h"
#include "playlists/CurrentPlayList.h"
#include "playlists/PlayListLoading.h"

#include <QAction>
#include <QFileInfo>
#include <QWidget>

void MprisWindowControl::run(const QString& action) { p_.actions.run(action); }

// The tray's "Restore": it also brings the window back from the notification area.
void MprisWindowControl::raise() { p_.actions.run(QStringLiteral("Restore1")); }

void MprisWindowControl::quit() { p_.window.close(); }

void MprisWindowControl::seek(int ms) {
    // The slider's keyboard path: a playing entry plays on.
    runGuarded(p_.dialogs, [&] { p_.player.SliderChanged(ms); });
}

int MprisWindowControl::position() const {
    const Player& player = p_.player;
    int ms = player.position();
    if (p_.mplayer) {
        try {
            ms = p_.mplayer->position() - player.trackStart();
        } catch (const SonabelError&) {
            // Nothing open: the slider's position is all there is.
        }
    }
    return qBound(0, ms, qMax(0, player.trackLength()));
}

// The same step as the file list's double-click: the playing entry's mark goes, the file
// becomes the last entry (its length measured as files added from the file list are) and plays.
void MprisWindowControl::openFile(const QString& path) {
    p_.gate.run(ActsOn::PlayList, [&] {
        FileListRow row;
        row.FileName = QFileInfo(path).fileName();  // file-names: text work on the name only
        row.FullPath = path;
        p_.loading.AppendAndPlayRow(row);
    });
}

MprisView MprisWindowControl::view() const {
    const PlayListModel& model = p_.playList.model();
    const Player& p = p_.player;
    MprisView v;
    v.isPlaying = p.isPlaying();
    v.playState = int(p.playState());
    v.mediaKind = p.mediaKind();
    v.playingItem = p.playingItem();
    v.playingPath = p.playingPath();
    if (v.playingItem >= 0) v.description = model.entry(v.playingItem).Description;
    v.titleBox = p.titleText();
    v.trackLengthMs = p.trackLength();
    v.loop = p_.settings.Loop;
    v.shuffle = p_.settings.Shuffle;
    v.entryCount = model.count();
    v.playEnabled = p_.actions.get(QStringLiteral("PLAY"))->isEnabled();
    v.seekable = p.seekable();
    if (p_.mplayer && v.isPlaying) v.tags = p_.mplayer->tags();
    return v;
}
