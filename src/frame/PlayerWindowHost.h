#pragma once
#include "playback/PlayerHost.h"

class ActionList;
class QTreeView;

// The main window as the player's host: PLAY on an empty list runs the LOAD action, and the
// play list's view is held from painting and has its description editor closed.
class PlayerWindowHost : public PlayerHost {
public:
    /// `playList` may be null (no view to hold or close).
    PlayerWindowHost(ActionList& actions, QTreeView* playList);

    void load() override;
    void cancelDescriptionEdit(int row) override;
    void holdRepaint(bool hold) override;

private:
    ActionList& actions_;
    QTreeView* playList_;
};
