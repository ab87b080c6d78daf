#pragma once
// The player alone on a device, with no window, as the benchmarks that drive it set it up: its
// own state, settings, list, timers and title, and a host that has nothing to do.
#include "core/AppState.h"
#include "core/UserSettings.h"
#include "platform/Timer.h"
#include "playback/Player.h"
#include "playback/PlayerHost.h"
#include "playback/ProgramTitle.h"
#include "playlists/PlayListModel.h"
#include "support/ScriptedDialogs.h"

struct LonePlayer {
    explicit LonePlayer(PlayerDevice* device, bool loop = false, bool shuffle = false) {
        settings.Loop = loop;
        settings.Shuffle = shuffle;
        settings.Reverse = settings.Intro = false;
        player = std::make_unique<Player>(state, settings, dialogs, device, model, nullptr,
                                          Player::Timers{pauseTimer, pollTimer, introTimer}, title,
                                          host);
    }

    struct NoWindow : PlayerHost {  // PLAY never finds the list empty here; no view
        void load() override {}
        void cancelDescriptionEdit(int) override {}
        void holdRepaint(bool) override {}
    };
    AppState state;
    UserSettings settings;
    ScriptedDialogs dialogs;
    PlayListModel model;
    Timer pauseTimer{500}, pollTimer{500}, introTimer{20000};
    ProgramTitle title;
    NoWindow host;
    std::unique_ptr<Player> player;
};
