#pragma once
#include "playback/Player.h"

class ActionList;
class Dialogs;
class QObject;
class SeekSlider;

// Joins the player to what the window drives it with: the transport and mode actions and the
// seek slider, each handler inside the error guard (its own timers and device it hears
// itself). It keeps nothing: the connections last as long as `context`.
class PlayerWiring {
public:
    PlayerWiring(QObject& context, Dialogs& dialogs, ActionList& actions, Player& player,
                 SeekSlider& slider);
};
