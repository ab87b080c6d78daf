#pragma once

class Mpris;
class Player;
class PlayListModel;
class QAction;
class SeekSlider;

// Tells the media-player interface on the bus what it announces: every change of the player's
// state, entry, title, range and modes; the list's own changes, which may rename or renumber
// the entry playing; PLAY switched on or off; the user's own seeks. It keeps nothing: the
// connections last as long as `mpris`.
class MprisWiring {
public:
    MprisWiring(Mpris& mpris, const Player& player, const PlayListModel& model, QAction& play,
                SeekSlider& slider);
};
