#pragma once
#include "playback/Player.h"

class ActionList;
class Dialogs;
class PlayerDevice;
class QObject;
class SeekSlider;

// Joins the player to what drives it: the transport and mode actions, its three timers, the
// device's notices and the seek slider, each handler inside the error guard. It keeps
// nothing: the connections last as long as `context`.
class PlayerWiring {
public:
    PlayerWiring(QObject& context, Dialogs& dialogs, ActionList& actions, Player& player,
                 const Player::Timers& timers, PlayerDevice* device, SeekSlider& slider);
};
