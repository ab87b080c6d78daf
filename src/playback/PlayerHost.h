#pragma once

// What the player asks of the window it plays in: the LOAD command (PLAY on an empty list),
// and the play list's view, whose painting it holds while it renumbers the order and whose
// open description editor STOP cancels. frame/PlayerWindowHost implements it.
class PlayerHost {
public:
    /// Runs the LOAD command (loads the current folder into the play list).
    virtual void load() = 0;
    /// Cancels the open in-place edit of `row`'s description (the old text stays).
    virtual void cancelDescriptionEdit(int row) = 0;
    /// Holds (true) and releases (false) the painting of the play list.
    virtual void holdRepaint(bool hold) = 0;

    virtual ~PlayerHost() = default;
};
