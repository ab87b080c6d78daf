// The main window's wiring of the player: the current play list's model, the transport and
// mode actions, the three player timers, the time box and the seek slider.
#include "desktop/DesktopCommands.h"
#include "frame/PlayerViews.h"
#include "frame/TForm1.h"
#include "platform/PlayerDevice.h"
#include "widgets/SeekSlider.h"
#include "playback/Player.h"
#include "playback/ProgramTitle.h"
#include "playlists/CurrentPlayList.h"

#include <QTreeView>

// Needs the desktop object and the current play list. The title object is connected before the
// player is created, so a title set during the player's construction already reaches the window
// and the tray.
void TForm1::wirePlayer() {
    programTitle = std::make_unique<ProgramTitle>();
    connect(programTitle.get(), &ProgramTitle::changed, this, &QWidget::setWindowTitle);
    // The tray icon's hint is the other half of the program title.
    connect(programTitle.get(), &ProgramTitle::changed, &desktop->tray, &Tray::setHint);
    // Setting a model on a view replaces its selection model, so the play list has to be wired
    // before the selection model is taken here.
    player = std::make_unique<Player>(
        state, settings, services.dialogs, services.mplayer, currentPlayList->model(),
        ui.PlayList->selectionModel(), Player::Timers{PauseTimer, MPlayerTimer, IntroTimer},
        *programTitle);
    playerViews = std::make_unique<PlayerViews>(*player, ui, actions);
    // wireEditing binds LOAD only after this method, hence the check when the hook is called.
    player->hooks.load = [this] {
        if (actions.isBound("LOAD")) actions.run("LOAD");
    };

    Player& p = *player;
    actions.bind("PLAY", [&p] { p.PLAYExecute(); });
    actions.bind("PAUSE", [&p] { p.PAUSEExecute(); });
    actions.bind("STOP", [&p] { p.STOPExecute(); });
    actions.bind("PLAYNEXT", [&p] { p.PLAYNEXTExecute(); });
    actions.bind("PLAYPREV", [&p] { p.PLAYPREVExecute(); });
    actions.bind("LOOP", [&p] { p.LOOPExecute(); });
    actions.bind("SHUFFLE", [&p] { p.SHUFFLEExecute(); });
    actions.bind("REVERSE", [&p] { p.REVERSEExecute(); });
    actions.bind("INTRO", [&p] { p.INTROExecute(); });
    actions.bind("TIMEREM", [&p] { p.TIMEREMExecute(); });

    // Takes the handler as a member pointer, so the three timers share one guarded connection. The
    // player is looked up at each timeout.
    const auto onTimer = [this](Timer& timer, void (Player::*handler)()) {
        connect(&timer, &Timer::timeout, this, [this, handler] { guarded([&] { (player.get()->*handler)(); }); });
    };
    onTimer(MPlayerTimer, &Player::MPlayerTimerTimer);
    onTimer(PauseTimer, &Player::PauseTimerTimer);
    onTimer(IntroTimer, &Player::IntroTimerTimer);
    // Without a device there is nothing to report the end of an entry or the start of the next.
    if (PlayerDevice* d = services.mplayer) {
        connect(d, &PlayerDevice::ended, this, [this] { guarded([&] { player->MPlayerEnded(); }); });
        connect(d, &PlayerDevice::nextStarted, this,
                [this] { guarded([&] { player->MPlayerNextStarted(); }); });
    }

    // The lambdas read the slider's value when the signal arrives, not now. Qt calls slots in the
    // order of connection, so these have to stay ahead of those made in wireMpris.
    SeekSlider* s = ui.Slider;
    connect(s, &SeekSlider::SliderMouseDown, this,
            [this, s] { guarded([&] { player->SliderMouseDown(s->value()); }); });
    connect(s, &SeekSlider::SliderMouseMove, this,
            [this, s](Qt::MouseButtons b) { guarded([&] { player->SliderMouseMove(s->value(), b); }); });
    connect(s, &SeekSlider::SliderMouseUp, this,
            [this, s] { guarded([&] { player->SliderMouseUp(s->value()); }); });
    connect(s, &SeekSlider::SliderChanged, this,
            [this, s] { guarded([&] { player->SliderChanged(s->value()); }); });

    // The player was built on the play list's model, so the play list gets its way back to the
    // player only now, as callbacks.
    auto& c = currentPlayList->player;
    c.playingEntryImage = [&p] { return p.playingEntryImage(); };
    c.followLoadedEntry = [&p](int row) { p.FollowLoadedEntry(row); };
    c.playOrderRow = [&p] { return p.playOrderRow(); };
}
