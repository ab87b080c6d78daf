/*
 * Holds the fixed data from which ActionList builds its QActions, one row for each action or menu
 * item. ActionList walks the action table first and the menu items second, and files both under
 * their names in the same maps, so a name must be unique across the two tables. The same name is
 * the key for bind, get and run: a bind call for a name that has no row throws, and a row that
 * gets no handler ends up disabled by disableUnbound.
 */
#include "frame/ActionTable.h"

// The table is built at the first call and lives until the process exits, so callers may keep the
// reference. Its order is also the order of ActionList::actions(), which makes moving a row a
// visible change.
const std::vector<ActionSpec>& actionTable() {
    // Values are matched to the fields of ActionSpec by position, so a new field must be added to
    // each row in the same place. LOAD, for example, reads as short-cut F12, image 13, no tick.
    // Image 0 is a real picture, used by WebSite; only a negative index means no icon. An empty
    // hint, as in ONE, leaves the status tip empty while the tool tip falls back to the caption. A
    // short-cut must not be repeated here or in the menu items: Qt treats two enabled actions with
    // the same keys as ambiguous and triggers neither.
    static const std::vector<ActionSpec> table = {
        {"LOAD", "PlayList", "Load playlist", "Load all files into playlist", "F12", 13, false, ActsOn::PlayListAndFileList},
        {"APPEND", "PlayList", "Append playlist", "Append all files into playlist", "Alt+F12", 14, false, ActsOn::PlayListAndFileList},
        {"PLAY", "PlayList", "Play", "Play", "F9", 1, false, ActsOn::PlayList},
        {"PAUSE", "PlayList", "Pause", "Pause", "F11", 2, false, ActsOn::Nothing},
        {"STOP", "PlayList", "Stop", "Stop", "Esc", 3, false, ActsOn::Nothing},
        {"PLAYPREV", "PlayList", "Play previous", "Play previous", "Alt+F9", 4, false, ActsOn::PlayList},
        {"PLAYNEXT", "PlayList", "Play next", "Play next", "Ctrl+F9", 5, false, ActsOn::PlayList},
        {"LOOP", "PlayList", "Continuous play", "Continuous play", "Ctrl+C", 6, true, ActsOn::Nothing},
        {"SHUFFLE", "PlayList", "Shuffle mode", "Shuffle mode", "Ctrl+F", 7, true, ActsOn::Nothing},
        {"REVERSE", "PlayList", "Reverse order", "Reverse order", "Ctrl+R", 8, true, ActsOn::Nothing},
        {"INTRO", "PlayList", "Introduction mode", "Introduction mode", "Ctrl+I", 9, true, ActsOn::Nothing},
        {"TIMEREM", "PlayList", "Time remaining", "Time remaining", "Ctrl+T", -1, true, ActsOn::Nothing},
        {"ONE", "PlayList", "One repeat", "", "", -1, false, ActsOn::Nothing},
        {"IMPORT", "PlayList", "Import from...", "Import playlist from file", "F3", -1, false, ActsOn::PlayList},
        {"EXPORT", "PlayList", "Export...", "Export...", "Shift+F2", -1, false, ActsOn::PlayList},
        {"OPEN", "Files", "Open", "Open file", "", -1, false, ActsOn::FileList},
        {"PRINT", "Files", "Print...", "Print file", "", -1, false, ActsOn::FileList},
        {"PROPERTIES", "Files", "Properties...", "File Properties...", "Alt+Return", 15, false, ActsOn::FileList},
        {"EXPLORER", "Files", "Explore folder...", "Explore folder...", "Ctrl+Shift+E", 16, false, ActsOn::Nothing},
        {"MKDIR", "Files", "Make directory...", "Make directory...", "F7", 19, false, ActsOn::Nothing},
        {"RENAME", "Files", "Rename", "Rename file", "F6", 17, false, ActsOn::FileList},
        {"DELETE2", "Files", "Delete file(s)", "Delete file", "F8", 18, false, ActsOn::FileList},
        {"RMDIR", "Files", "Remove Directory...", "Remove Directory...", "Shift+F8", -1, false, ActsOn::Nothing},
        {"FIND", "Files", "Find...", "Find files", "Alt+F7", -1, false, ActsOn::Nothing},
        {"COPY", "Files", "Copy", "Copy file", "F5", -1, false, ActsOn::FileList},
        {"CONVERT", "Files", "Convert...", "Convert...", "", -1, false, ActsOn::Nothing},
        {"PACK", "Files", "Pack...", "", "", -1, false, ActsOn::Nothing},
        {"UNPACK", "Files", "Unpack...", "", "", -1, false, ActsOn::Nothing},
        {"QUIT", "Files", "Exit", "Exit program", "Alt+X", -1, false, ActsOn::Nothing},
        {"ADDBOOK", "Bookmark", "Add bookmark", "Add bookmark", "Ctrl+A", 12, false, ActsOn::Nothing},
        {"EDITBOOK", "Bookmark", "Edit bookmarks...", "Edit bookmarks...", "Ctrl+E", -1, false, ActsOn::Nothing},
        {"OPTIONS", "Tools", "Options...", "Options...", "Ctrl+Shift+F11", 11, false, ActsOn::Nothing},
        {"VOLUME", "Tools", "Volume Control", "Volume", "Ctrl+V", 10, false, ActsOn::Nothing},
        {"MULTIMEDIA", "Tools", "Control Panel -> Multimedia", "Control Panel -> Multimedia", "Ctrl+P", -1, false, ActsOn::Nothing},
        {"VISIBLE_FILE", "Tools", "Show files list", "Show files list", "", 23, true, ActsOn::Nothing},
        {"About", "Help", "About...", "About...", "", -1, false, ActsOn::Nothing},
        {"WebSite", "Help", "Open WebSite...", "Open Kestrane website...", "", 0, false, ActsOn::Nothing},
        {"CheckForUpdate", "Help", "Check for update...", "Check for update...", "", -1, false, ActsOn::Nothing},
        {"ADDITEM", "", "New folder", "New folder", "", 21, false, ActsOn::PlayList},
        {"ADDSUBITEM", "", "New subfolder", "New subfolder", "", 22, false, ActsOn::PlayList},
        {"DELETEITEM", "", "Delete folder", "Delete empty folder", "", -1, false, ActsOn::PlayList},
    };
    return table;
}

// These rows have no hint, category or tick, because ActionList passes an empty hint and false for
// them and sets no category. Restore1 is also run by name from CommandLineRunner, so renaming it
// here means changing it there.
const std::vector<MenuItemSpec>& menuItemTable() {
    // Similar names can act on different things: Deleteitem1 works on PlayListSelection,
    // Deleteitem2 on PlayList.
    static const std::vector<MenuItemSpec> table = {
        {"Minimize1", "Minimize", "Alt+M", -1, ActsOn::Nothing},
        {"Edititem1", "Edit description", "F4", -1, ActsOn::PlayListSelection},
        {"Findfile1", "Find location...", "", -1, ActsOn::PlayListSelection},
        {"Deleteitem1", "Delete item(s)", "Del", -1, ActsOn::PlayListSelection},
        {"Deletesourcefile1", "Delete source file", "Ctrl+Shift+Del", 18, ActsOn::PlayListSelection},
        {"Gotosourcefile1", "Go to source file", "", 16, ActsOn::PlayListSelection},
        {"AddItem1", "New folder", "", 21, ActsOn::PlayList},
        {"AddSubitem1", "New subfolder", "", 22, ActsOn::PlayList},
        {"Deleteitem2", "Delete folder", "", 18, ActsOn::PlayList},
        {"Rereadplaylisttree1", "Reread play list tree", "", -1, ActsOn::Nothing},
        {"OpenPlay1", "Open / Add to PlayList", "Alt+Ins", -1, ActsOn::PlayListAndFileList},
        {"Restore1", "Restore", "", -1, ActsOn::Nothing},
        {"Rereadtree1", "Reread tree", "", -1, ActsOn::Nothing},
    };
    return table;
}
