// The main window's wiring of the media-player interface on the session bus (MPRIS2): media
// keys, the desktop's sound menu and tools such as playerctl drive the same actions and
// handlers as the keys. Without a session bus nothing is put on it and nothing is said.
#include "desktop/Mpris.h"
#include "frame/MprisWindowControl.h"
#include "frame/TForm1.h"
#include "widgets/SeekSlider.h"
#include "playback/Player.h"
#include "playlists/CurrentPlayList.h"

#include <QAction>
#include <QDBusConnection>

void TForm1::wireMpris() {
    mprisControl = std::make_unique<MprisWindowControl>(MprisWindowControl::Parts{
        *this, actions, *this, services.dialogs, *player, services.mplayer, *currentPlayList,
        *playListLoading, settings});
    mpris = std::make_unique<Mpris>(*mprisControl);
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
