// The main window's wiring of the player: the current play list's model, the transport and
// mode actions, the three player timers, the time box and the seek slider.
#include "desktop/DesktopCommands.h"
#include "frame/TForm1.h"
#include "platform/PlayerDevice.h"
#include "platform/SeekSlider.h"
#include "playback/Player.h"
#include "playback/ProgramTitle.h"
#include "playlists/CurrentPlayList.h"

void TForm1::wirePlayer() {
    programTitle = std::make_unique<ProgramTitle>(this);
    // The tray icon's hint is the other half of the program title.
    if (desktop) programTitle->trayHint = [this](const QString& text) { desktop->tray.setHint(text); };
    player = std::make_unique<Player>(
        state, settings, services.dialogs, services.mplayer, currentPlayList->model(),
        Player::Widgets{.PageControl1 = ui.PageControl1, .TabSheet3 = ui.TabSheet3,
                        .PlayList = ui.PlayList, .pnTotalPlayTime = ui.pnTotalPlayTime,
                        .stMode = ui.stMode, .stTitle = ui.stTitle, .stTime = ui.stTime,
                        .pnLoop = ui.pnLoop, .pnShuffle = ui.pnShuffle, .pnReverse = ui.pnReverse,
                        .pnIntro = ui.pnIntro, .Slider = ui.Slider},
        Player::Actions{actions.get("PLAY"), actions.get("LOOP"), actions.get("SHUFFLE"),
                        actions.get("REVERSE"), actions.get("INTRO"), actions.get("TIMEREM")},
        Player::Timers{PauseTimer, MPlayerTimer, IntroTimer}, *programTitle);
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
    connect(&p, &Player::playListDoubleClicked, this, [this] { actions.run("PLAY"); });

    const auto onTimer = [this](Timer& timer, void (Player::*handler)()) {
        connect(&timer, &Timer::timeout, this, [this, handler] { guarded([&] { (player.get()->*handler)(); }); });
    };
    onTimer(MPlayerTimer, &Player::MPlayerTimerTimer);
    onTimer(PauseTimer, &Player::PauseTimerTimer);
    onTimer(IntroTimer, &Player::IntroTimerTimer);

    SeekSlider* s = ui.Slider;
    connect(s, &SeekSlider::SliderMouseDown, this, [this] { guarded([this] { player->SliderMouseDown(); }); });
    connect(s, &SeekSlider::SliderMouseMove, this,
            [this](Qt::MouseButtons b) { guarded([&] { player->SliderMouseMove(b); }); });
    connect(s, &SeekSlider::SliderMouseUp, this, [this] { guarded([this] { player->SliderMouseUp(); }); });
    connect(s, &SeekSlider::SliderChanged, this, [this] { guarded([this] { player->SliderChanged(); }); });

    lifecycle.hooks.showModeColours = [&p] { p.ShowModeColours(); };
}
