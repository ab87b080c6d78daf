// The main window's wiring of the media-player interface on the session bus (MPRIS2): media
// keys, the desktop's sound menu and tools such as playerctl drive the same actions and
// handlers as the keys. Without a session bus nothing is put on it and nothing is said.
#include "browser/FileListRow.h"
#include "desktop/Mpris.h"
#include "frame/TForm1.h"
#include "platform/Error.h"
#include "platform/PlayerDevice.h"
#include "widgets/SeekSlider.h"
#include "playback/Player.h"
#include "playlists/CurrentPlayList.h"
#include "playlists/PlayListLoading.h"

#include <QAction>
#include <QDBusConnection>
#include <QFileInfo>

void TForm1::wireMpris() {
    MprisHooks h;
    h.run = [this](const QString& name) { actions.run(name); };
    // The tray's "Restore": it also brings the window back from the notification area.
    h.raise = [this] { actions.run("Restore1"); };
    h.quit = [this] { close(); };
    h.seek = [this](int ms) {
        // The slider's keyboard path: a playing entry plays on.
        guarded([&] { player->SliderChanged(ms); });
    };
    h.position = [this] {
        int ms = player->position();
        if (services.mplayer) {
            try {
                ms = services.mplayer->position() - player->trackStart();
            } catch (const SonabelError&) {
                // Nothing open: the slider's position is all there is.
            }
        }
        return qBound(0, ms, qMax(0, player->trackLength()));
    };
    h.openFile = [this](const QString& path) { run(ActsOn::PlayList, [&] { openFileFromDesktop(path); }); };
    h.view = [this] {
        const PlayListModel& model = currentPlayList->model();
        const Player& p = *player;
        MprisView v;
        v.isPlaying = p.isPlaying();
        v.playState = int(p.playState());
        v.mediaKind = p.mediaKind();
        v.playingItem = p.playingItem();
        v.playingPath = p.playingPath();
        if (v.playingItem >= 0) v.description = model.entry(v.playingItem).Description;
        v.titleBox = p.titleText();
        v.trackLengthMs = p.trackLength();
        v.loop = settings.Loop;
        v.shuffle = settings.Shuffle;
        v.entryCount = model.count();
        v.playEnabled = actions.get("PLAY")->isEnabled();
        v.seekable = p.seekable();
        if (services.mplayer && v.isPlaying) v.tags = services.mplayer->tags();
        return v;
    };
    mpris = std::make_unique<Mpris>(std::move(h));
    if (!mpris->attach(services.bus ? *services.bus : QDBusConnection::sessionBus())) return;

    // The player tells every change of its state, entry, title, range and modes; the list's
    // own changes may rename or renumber the entry playing; PLAY may be switched off.
    Mpris* m = mpris.get();
    const Player* p = player.get();
    connect(p, &Player::playStateChanged, m, &Mpris::scheduleRefresh);
    connect(p, &Player::entryChanged, m, &Mpris::scheduleRefresh);
    connect(p, &Player::titleChanged, m, &Mpris::scheduleRefresh);
    connect(p, &Player::rangeChanged, m, &Mpris::scheduleRefresh);
    connect(p, &Player::modesChanged, m, &Mpris::scheduleRefresh);
    connect(actions.get("PLAY"), &QAction::changed, m, &Mpris::scheduleRefresh);
    const PlayListModel* model = &currentPlayList->model();
    connect(model, &QAbstractItemModel::dataChanged, m, &Mpris::scheduleRefresh);
    connect(model, &QAbstractItemModel::modelReset, m, &Mpris::scheduleRefresh);
    connect(model, &QAbstractItemModel::rowsInserted, m, &Mpris::scheduleRefresh);
    connect(model, &QAbstractItemModel::rowsRemoved, m, &Mpris::scheduleRefresh);
    // The user's own seeks: these slots run after the player's handlers.
    connect(ui.Slider, &SeekSlider::SliderChanged, m, &Mpris::announceSeek);
    connect(ui.Slider, &SeekSlider::SliderMouseUp, m, [m] {
        m->announceSeek();
        m->scheduleRefresh();
    });
}

// Until the file list's double-click has a step of its own to share, the same steps here:
// the playing entry's mark goes, the file becomes the last entry (its length measured as
// files added from the file list are) and plays.
void TForm1::openFileFromDesktop(const QString& path) {
    // The same step as the file list's double-click: appended as the last entry and played.
    FileListRow row;
    row.FileName = QFileInfo(path).fileName();
    row.FullPath = path;
    playListLoading->AppendAndPlayRow(row);
}
