/*
 * Compares the main window's action list with a table of expected values, then checks which
 * actions are disabled and what happens when a handler throws. The table is matched by position as
 * well as by content, so adding, removing or moving an action means changing the same row here.
 * Each test builds its own MainWindowHarness, so a handler bound in one does not carry over to
 * another.
 */
#include "platform/Error.h"
#include "support/MainWindowHarness.h"

#include <gtest/gtest.h>

namespace {
struct ActionCase {
    // Compared with the object name exactly, including case: the table has both QUIT and About.
    const char* name;
    // Kept on the action as a dynamic property, as is the image index; the three folder actions at
    // the end have an empty one.
    const char* category;
    const char* caption;
    const char* hint;
    // Read by QKeySequence; an empty text gives an empty sequence, which means the action has no
    // short cut.
    const char* shortcut;
    // -1 means no image. 0 is a real index, used by WebSite.
    int image;
    bool checkable;
};

// The action list as the program's users know it.
const ActionCase kActions[] = {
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
}  // namespace

TEST(ActionList, EveryActionCarriesItsCaptionHintShortCutImageAndTick) {
    MainWindowHarness h;
    const QList<QAction*>& list = h.actions().actions();
    // The sizes must agree before the loop: a shorter list would be indexed past its end, and an
    // extra action at the end would go unnoticed.
    ASSERT_EQ(static_cast<size_t>(list.size()), std::size(kActions));
    for (size_t i = 0; i < std::size(kActions); ++i) {
        const ActionCase& c = kActions[i];
        // Adds the action's name to any failure below, which would otherwise not tell which row it
        // came from.
        SCOPED_TRACE(c.name);
        QAction* a = list[int(i)];  // the list's order is the short-cut matching order
        EXPECT_EQ(a->objectName(), c.name);
        EXPECT_EQ(a->property("category").toString(), c.category);
        EXPECT_EQ(a->text(), c.caption);
        EXPECT_EQ(a->statusTip(), c.hint);
        // Compared as key sequences, not as text, so the spelling in the table need not match the
        // way Qt writes the keys.
        EXPECT_EQ(a->shortcut(), QKeySequence(QString::fromLatin1(c.shortcut)));
        EXPECT_EQ(a->property("imageIndex").toInt(), c.image);
        // The icon has to agree with the index: PLAY with 1 and WebSite with 0 have one, ONE with
        // -1 has none.
        EXPECT_EQ(a->icon().isNull(), c.image < 0);
        EXPECT_EQ(a->isCheckable(), c.checkable);
    }
}

TEST(ActionList, ActionsWithoutAHandlerShowDisabledAndThoseWithOneEnabled) {
    MainWindowHarness h;
    // These stay in the list with their captions and short cuts, such as Ctrl+E for EDITBOOK, but
    // cannot be triggered.
    for (const char* none : {"ONE", "IMPORT", "EXPORT", "COPY", "CONVERT", "PACK", "UNPACK", "EDITBOOK",
                             "DELETEITEM"}) {
        EXPECT_FALSE(h.action(none)->isEnabled()) << none;
    }
    EXPECT_TRUE(h.action("QUIT")->isEnabled());
    // Minimize1 has no row in the table above, which covers the whole list, so the harness finds
    // this action outside that list.
    EXPECT_TRUE(h.action("Minimize1")->isEnabled());
}

TEST(ActionList, AHandlerErrorIsShownAndTheProgramGoesOn) {
    MainWindowHarness h;
    // ONE has no handler of its own, as the test above shows, so the error can come only from this
    // one.
    h.actions().bind("ONE", [] { throw SonabelError("cannot do that"); });
    // Qt ignores trigger() on a disabled action, and ONE starts disabled; the handler would not
    // run without this.
    h.actions().get("ONE")->setEnabled(true);
    // The handler runs inside this call. Its exception has to be caught on the way and turned into
    // a message, or it would leave the test here and the checks below would not be reached.
    h.actions().get("ONE")->trigger();
    EXPECT_EQ(h.dialogs.messages(), QStringList{"cannot do that"});
    EXPECT_EQ(h.dialogs.asked[0].caption, "Sonabel");
}
