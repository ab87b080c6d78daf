/*
 * Holds the fixed rows from which ActionList builds the main window's actions and its other menu
 * items. The name in each row is the exact, case-sensitive key that get, bind and run use. Both
 * tables feed the same hash there, so a name must be unique across the two: a second insert would
 * replace the first. The same goes for short-cuts, since Qt reports a key shared by two enabled
 * actions of one window as ambiguous and triggers neither.
 */
#include "frame/ActionTable.h"

const std::vector<ActionSpec>& actionTable() {
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid. Values are matched to fields by position, and the first five are all texts, so two
    // swapped texts would still compile. The LOAD row reads: category "PlayList", caption "Load
    // playlist", hint "Load all files into playlist", key F12, image 13, no tick. An empty hint,
    // as for PACK, makes the caption the tool tip and leaves the status tip empty.
    static const std::vector<ActionSpec> table = {
        {"LOAD", "PlayList", "Load playlist", "Load all files into playlist", "F12", 13, false},
        {"APPEND", "PlayList", "Append playlist", "Append all files into playlist", "Alt+F12", 14, false},
        {"PLAY", "PlayList", "Play", "Play", "F9", 1, false},
        {"PAUSE", "PlayList", "Pause", "Pause", "F11", 2, false},
        {"STOP", "PlayList", "Stop", "Stop", "Esc", 3, false},
        {"PLAYPREV", "PlayList", "Play previous", "Play previous", "Alt+F9", 4, false},
        {"PLAYNEXT", "PlayList", "Play next", "Play next", "Ctrl+F9", 5, false},
        {"LOOP", "PlayList", "Continuous play", "Continuous play", "Ctrl+C", 6, true},
        {"SHUFFLE", "PlayList", "Shuffle mode", "Shuffle mode", "Ctrl+F", 7, true},
        {"REVERSE", "PlayList", "Reverse order", "Reverse order", "Ctrl+R", 8, true},
        {"INTRO", "PlayList", "Introduction mode", "Introduction mode", "Ctrl+I", 9, true},
        {"TIMEREM", "PlayList", "Time remaining", "Time remaining", "Ctrl+T", -1, true},
        {"ONE", "PlayList", "One repeat", "", "", -1, false},
        {"IMPORT", "PlayList", "Import from...", "Import playlist from file", "F3", -1, false},
        {"EXPORT", "PlayList", "Export...", "Export...", "Shift+F2", -1, false},
        {"OPEN", "Files", "Open", "Open file", "", -1, false},
        {"PRINT", "Files", "Print...", "Print file", "", -1, false},
        {"PROPERTIES", "Files", "Properties...", "File Properties...", "Alt+Return", 15, false},
        {"EXPLORER", "Files", "Explore folder...", "Explore folder...", "Ctrl+Shift+E", 16, false},
        {"MKDIR", "Files", "Make directory...", "Make directory...", "F7", 19, false},
        {"RENAME", "Files", "Rename", "Rename file", "F6", 17, false},
        {"DELETE2", "Files", "Delete file(s)", "Delete file", "F8", 18, false},
        {"RMDIR", "Files", "Remove Directory...", "Remove Directory...", "Shift+F8", -1, false},
        {"FIND", "Files", "Find...", "Find files", "Alt+F7", -1, false},
        {"COPY", "Files", "Copy", "Copy file", "F5", -1, false},
        {"CONVERT", "Files", "Convert...", "Convert...", "", -1, false},
        {"PACK", "Files", "Pack...", "", "", -1, false},
        {"UNPACK", "Files", "Unpack...", "", "", -1, false},
        {"QUIT", "Files", "Exit", "Exit program", "Alt+X", -1, false},
        {"ADDBOOK", "Bookmark", "Add bookmark", "Add bookmark", "Ctrl+A", 12, false},
        {"EDITBOOK", "Bookmark", "Edit bookmarks...", "Edit bookmarks...", "Ctrl+E", -1, false},
        {"OPTIONS", "Tools", "Options...", "Options...", "Ctrl+Shift+F11", 11, false},
        {"VOLUME", "Tools", "Volume Control", "Volume", "Ctrl+V", 10, false},
        {"MULTIMEDIA", "Tools", "Control Panel -> Multimedia", "Control Panel -> Multimedia", "Ctrl+P", -1, false},
        {"VISIBLE_FILE", "Tools", "Show files list", "Show files list", "", 23, true},
        {"About", "Help", "About...", "About...", "", -1, false},
        {"WebSite", "Help", "Open WebSite...", "Open Kestrane website...", "", 0, false},
        {"CheckForUpdate", "Help", "Check for update...", "Check for update...", "", -1, false},
        {"ADDITEM", "", "New folder", "New folder", "", 21, false},
        {"ADDSUBITEM", "", "New subfolder", "New subfolder", "", 22, false},
        {"DELETEITEM", "", "Delete folder", "Delete empty folder", "", -1, false},
    };
    return table;
}

const std::vector<MenuItemSpec>& menuItemTable() {
    // These rows have no hint and no tick column, so the caption also becomes the tool tip.
    // AddItem1 has the caption and image 21 of the action ADDITEM, yet each gets its own QAction:
    // binding or disabling one leaves the other as it was.
    static const std::vector<MenuItemSpec> table = {
        {"Minimize1", "Minimize", "Alt+M", -1},
        {"Edititem1", "Edit description", "F4", -1},
        {"Findfile1", "Find location...", "", -1},
        {"Deleteitem1", "Delete item(s)", "Del", -1},
        {"Deletesourcefile1", "Delete source file", "Ctrl+Shift+Del", 18},
        {"Gotosourcefile1", "Go to source file", "", 16},
        {"AddItem1", "New folder", "", 21},
        {"AddSubitem1", "New subfolder", "", 22},
        {"Deleteitem2", "Delete folder", "", 18},
        {"Rereadplaylisttree1", "Reread play list tree", "", -1},
        {"OpenPlay1", "Open / Add to PlayList", "Alt+Ins", -1},
        {"Restore1", "Restore", "", -1},
        {"Rereadtree1", "Reread tree", "", -1},
    };
    return table;
}
