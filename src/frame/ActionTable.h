#pragma once
#include "core/CommandGate.h"

#include <vector>

// One named action of the main window: its caption, hint, short-cut and image, and what it acts
// on (what completes before it runs). Menu items and tool buttons share the action, so they
// share all of these and its enabled state and tick.
struct ActionSpec {
    const char* name;
    const char* category;  // "" for none
    const char* caption;
    const char* hint;      // "" for none
    const char* shortcut;  // a QKeySequence text, "" for none
    int image;             // index in ImageList3, -1 for none
    bool checkable;        // carries a tick that shows its setting
    ActsOn acts;
};

// A menu item of a pop-up or the main menu that is not an action.
struct MenuItemSpec {
    const char* name;
    const char* caption;
    const char* shortcut;
    int image;
    ActsOn acts;
};

/// The action list, in its order (short-cut matching follows this order).
const std::vector<ActionSpec>& actionTable();
/// The menu items that are not actions.
const std::vector<MenuItemSpec>& menuItemTable();
