#pragma once
// The player on its own, as the window wires it but without any widget: a scripted device,
// scripted dialogs, the play list's model and selection, the three timers, and a play list of
// real (empty) files. What the views would show is read from the player and its signals.
#include "core/AppState.h"
#include "core/ErrorGuard.h"
#include "core/UserSettings.h"
#include "platform/Timer.h"
#include "playback/Player.h"
#include "playback/PlayerHost.h"
#include "playback/ProgramTitle.h"
#include "playlists/PlayListModel.h"
#include "support/ScriptedDevice.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnv.h"

#include <QFileInfo>
#include <QItemSelectionModel>
#include <gtest/gtest.h>

#include <map>

// The window around the player, without a view: the LOAD commands it was asked for are
// counted (the view's editor and painting are the window's, tested with it).
struct RecordingPlayerHost : PlayerHost {
    int loads = 0;
    void load() override { ++loads; }
    void cancelDescriptionEdit(int) override {}
    void holdRepaint(bool) override {}
};

class PlayerFixture : public testing::Test {
protected:
    PlayerFixture() {
        state_.WindowsDir = TestEnv::makeTempDir("windows");
        player_.random = SeededRandom(1234);
        settings_.IntroLen = 20;
        IntroTimer.setInterval(0);  // no countdown unless a test asks for one
        // The player hears its timers and the device itself, inside the error guard.
        QObject::connect(&player_, &Player::playImageChanged, [this](int image) { playImage = image; });
        QObject::connect(&player_, &Player::videoShown, [this](bool shown) { videoShown = shown; });
        QObject::connect(&player_, &Player::modesChanged, [this](const Player::Modes& m) { modes = m; });
    }

    Player& player() { return player_; }
    PlayListModel& model() { return model_; }
    AppState& state() { return state_; }
    UserSettings& settings() { return settings_; }
    QItemSelectionModel& selection() { return selection_; }
    /// The state box's text.
    QString mode() { return QString::fromLatin1(PlayStateName(player_.playState())); }
    QString timeText() { return player_.timeText(); }

    /// Entries named by their files' base names, each file created empty in a temporary
    /// folder (names starting with "missing" are not created).
    void setEntries(const QStringList& names) {
        std::vector<PlayListEntry> entries;
        for (const QString& name : names) entries.push_back(entry(name));
        model_.setEntries(std::move(entries));
    }
    PlayListEntry entry(const QString& name) {
        PlayListEntry e;
        e.Description = QFileInfo(name).completeBaseName();
        e.Path = dir + "/" + name;
        if (!name.startsWith("missing")) TestEnv::writeFile(e.Path, "ID3");
        return e;
    }
    QString path(const QString& name) { return dir + "/" + name; }
    /// The list as its file holds it now: a completed save, of nothing here, unmarks it.
    void saved() { model_.saveWith([](const std::vector<PlayListEntry>&) {}); }

    /// Runs the handler of the named action inside the error guard, as the window's action does.
    void run(const QString& action) {
        static const std::map<QString, void (Player::*)()> handlers = {
            {"PLAY", &Player::PLAYExecute},       {"PAUSE", &Player::PAUSEExecute},
            {"STOP", &Player::STOPExecute},       {"PLAYNEXT", &Player::PLAYNEXTExecute},
            {"PLAYPREV", &Player::PLAYPREVExecute}, {"LOOP", &Player::LOOPExecute},
            {"SHUFFLE", &Player::SHUFFLEExecute}, {"REVERSE", &Player::REVERSEExecute},
            {"INTRO", &Player::INTROExecute},     {"TIMEREM", &Player::TIMEREMExecute},
        };
        const auto h = handlers.find(action);
        ASSERT_NE(h, handlers.end()) << action.toStdString();
        runGuarded(dialogs, [&] { (player_.*(h->second))(); });
    }
    void poll() { emit MPlayerTimer.timeout(); }
    /// The playing entry ran to its end and the poll noticed.
    void finishAndPoll() {
        device.finish();
        poll();
    }
    void select(int row) {
        selection_.select(model_.index(row, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    /// Descriptions of the entries opened on the device, in order ("a b c").
    QString opened() {
        QStringList names;
        for (const QString& c : device.take())
            if (c.startsWith("open ")) names << QFileInfo(c.mid(5)).completeBaseName();
        return names.join(' ');
    }
    int image(int row) { return model_.entry(row).Image; }

    ScriptedDevice device;
    ScriptedDialogs dialogs;
    Timer PauseTimer{500};
    Timer MPlayerTimer{500};
    Timer IntroTimer{20000};
    ProgramTitle title;
    QString dir = TestEnv::makeTempDir("media");
    // What the views were told last.
    int playImage = 1;
    bool videoShown = false;
    Player::Modes modes;
    RecordingPlayerHost host;

private:
    AppState state_;
    UserSettings settings_;
    PlayListModel model_;
    QItemSelectionModel selection_{&model_};
    Player player_{state_, settings_, dialogs, &device, model_, &selection_,
                   Player::Timers{PauseTimer, MPlayerTimer, IntroTimer}, title, host};
};
