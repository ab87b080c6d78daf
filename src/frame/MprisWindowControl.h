#pragma once
#include "desktop/Mpris.h"

class ActionList;
class CommandGate;
class CurrentPlayList;
class Dialogs;
class Player;
class PlayerDevice;
class PlayListLoading;
class QWidget;
struct TSettings;

// The main window behind the media-player interface: the bus's requests run the window's
// actions through the command gate, seek as the slider's keyboard path does inside the error
// guard, and read the player's state for the properties.
class MprisWindowControl final : public MprisPlayerControl {
public:
    struct Parts {
        QWidget& window;          // closed by Quit as by its close box
        ActionList& actions;
        CommandGate& gate;
        Dialogs& dialogs;         // the error guard's
        Player& player;
        PlayerDevice* mplayer;    // null: the slider's position is all there is
        const CurrentPlayList& playList;
        PlayListLoading& loading;
        const TSettings& settings;
    };
    explicit MprisWindowControl(const Parts& parts) : p_(parts) {}

    void run(const QString& action) override;
    void raise() override;
    void quit() override;
    void seek(int ms) override;
    int position() const override;
    void openFile(const QString& path) override;
    MprisView view() const override;

private:
    Parts p_;
};
