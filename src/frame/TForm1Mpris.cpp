// The main window's wiring of the media-player interface on the session bus (MPRIS2): media
// keys, the desktop's sound menu and tools such as playerctl drive the same actions and
// handlers as the keys. Without a session bus nothing is put on it and nothing is said.
#include "browser/FileListRow.h"
#include "desktop/Mpris.h"
#include "frame/TForm1.h"
#include "platform/Error.h"
#include "platform/PlayerDevice.h"
#include "platform/SeekSlider.h"
#include "playback/Player.h"
#include "playlists/CurrentPlayList.h"
#include "playlists/PlayListLoading.h"

#include <QAction>
#include <QDBusConnection>
#include <QFileInfo>
#include <QLabel>

void TForm1::wireMpris() {
    MprisHooks h;
    h.run = [this](const QString& name) { actions.run(name); };
    // The tray's "Restore": it also brings the window back from the notification area.
    h.raise = [this] { actions.run("Restore1"); };
    h.quit = [this] { close(); };
    h.seek = [this](int ms) {
        guarded([&] {
            ui.Slider->setValue(ms);
            player->SliderChanged();  // the slider's keyboard path: a playing entry plays on
        });
    };
    h.position = [this] {
        int ms = ui.Slider->value();
        if (services.mplayer) {
            try {
                ms = services.mplayer->position() - state.TrackStart;
            } catch (const SonabelError&) {
                // Nothing open: the slider's value is all there is.
            }
        }
        return qBound(0, ms, qMax(0, state.TrackLength));
    };
    h.openFile = [this](const QString& path) { guarded([&] { openFileFromDesktop(path); }); };
    h.view = [this] {
        const PlayListModel& model = currentPlayList->model();
        MprisView v;
        v.isPlaying = state.IsPlaying;
        v.playState = state.PlayState;
        v.mediaKind = state.MediaKind;
        v.playingItem = state.PlayingItem;
        v.playingPath = state.PlayingPath;
        if (state.PlayingItem >= 0 && state.PlayingItem < model.count())
            v.description = model.entry(state.PlayingItem).Description;
        v.titleBox = ui.stTitle->text();
        v.trackLengthMs = state.TrackLength;
        v.loop = settings.Loop;
        v.shuffle = settings.Shuffle;
        v.entryCount = model.count();
        v.playEnabled = actions.get("PLAY")->isEnabled();
        v.seekable = ui.Slider->isEnabled();
        if (services.mplayer && state.IsPlaying) v.tags = services.mplayer->tags();
        return v;
    };
    mpris = std::make_unique<Mpris>(std::move(h));
    if (!mpris->attach(services.bus ? *services.bus : QDBusConnection::sessionBus())) return;

    // Whatever may have changed the state, the entry or the modes: after every action, every
    // tick of the player's timers and every change of the play list.
    Mpris* m = mpris.get();
    connect(&actions, &ActionList::ran, m, &Mpris::scheduleRefresh);
    for (Timer* t : {&MPlayerTimer, &IntroTimer})
        connect(t, &Timer::timeout, m, &Mpris::scheduleRefresh);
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
