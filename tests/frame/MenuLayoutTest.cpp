/*
 * Checks the order of entries in the menus and tool bars, along with default items, captions and
 * disabled commands. Each menu or bar is flattened into a list of short names, which is compared
 * with a space-separated string in a table. The comparison covers the whole list, so a missing,
 * additional or moved entry fails, and so does a misplaced separator. Plain widgets in a bar have
 * no action name and are identified separately.
 */
#include "support/MainWindowHarness.h"

#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <gtest/gtest.h>

namespace {
// A menu's or tool bar's entries as names: the action's objectName, "-" for a separator,
// ">Name" for a sub-menu.
QStringList entries(const QList<QAction*>& actions) {
    // The order of the tests matters. A sub-menu's entry is itself an action, so it must be
    // recognised before the plain name is tried, or it would be listed under the action's name or
    // as "?". That sign also stands for an entry with no name, such as a widget placed in a tool
    // bar.
    QStringList out;
    for (QAction* a : actions) {
        if (a->isSeparator())
            out << "-";
        else if (a->menu())
            out << ">" + a->menu()->objectName();
        else if (!a->objectName().isEmpty())
            out << a->objectName();
        else
            out << "?";
    }
    return out;
}

// Entries must be parted by exactly one space, because split keeps empty parts: two spaces would
// add an empty name that no menu entry matches. For the same reason an empty string means one
// empty name, not an empty menu.
QStringList split(const char* s) { return QString::fromLatin1(s).split(' '); }
}  // namespace

TEST(MainMenu, MenusHoldTheirItemsInOrder) {
    MainWindowHarness h;
    const struct {
        const char* menu;
        const char* items;
    } cases[] = {
        {"File1", "EXPLORER OPEN PRINT PROPERTIES - MKDIR RENAME DELETE2 RMDIR FIND - >Special1 - Minimize1 QUIT"},
        {"Special1", "CONVERT PACK UNPACK"},
        {"Playlist1", "LOAD APPEND - EXPORT IMPORT - PLAY PAUSE STOP PLAYPREV PLAYNEXT"},
        {"Options1", "INTRO SHUFFLE REVERSE LOOP - TIMEREM"},
        {"Bookmarks1", "ADDBOOK EDITBOOK -"},
        {"Tools1", "MULTIMEDIA VOLUME - OPTIONS - VISIBLE_FILE"},
        {"Help1", "WebSite CheckForUpdate - About"},
        {"PopupMenu1", "PLAY PAUSE STOP - PLAYPREV PLAYNEXT - Edititem1 Findfile1 - Deleteitem1 "
                       "Deletesourcefile1 Gotosourcefile1"},
        {"PopupMenu2", "OpenPlay1 LOAD APPEND - RENAME DELETE2 - PROPERTIES"},
        {"PlayTreePopup", "AddItem1 AddSubitem1 - Deleteitem2 - Rereadplaylisttree1"},
        {"DirTreePopup", "MKDIR RMDIR - EXPLORER PROPERTIES - Rereadtree1"},
        {"TrayPopupMenu", "About Restore1 - PLAY PAUSE STOP PLAYPREV PLAYNEXT - VOLUME OPTIONS - QUIT"},
        {"ModesPopupMenu", "PLAY PAUSE STOP - PLAYPREV PLAYNEXT"},
        {"LoopPopup", "LOOP"},
        {"ShufflePopup", "SHUFFLE"},
        {"RevPopup", "REVERSE"},
        {"IntroPopup", "INTRO"},
        {"TimeRemPopup", "TIMEREM"},
    };
    for (const auto& c : cases) {
        auto* menu = h.find<QMenu>(c.menu);
        // Stops at a menu that cannot be found, since its actions are read on the next line.
        ASSERT_NE(menu, nullptr) << c.menu;
        // A separator at the end counts as well: Bookmarks1 must finish with "-" after EDITBOOK.
        EXPECT_EQ(entries(menu->actions()), split(c.items)) << c.menu;
    }
    // The bar's titles are compared by text, including the "&" that marks the access key, so a
    // changed access key fails too.
    QStringList titles;
    for (QAction* a : h.find<QMenuBar>("MainMenu1")->actions()) titles << a->text();
    EXPECT_EQ(titles, (QStringList{"&File", "&Playlist", "&Options", "&Bookmarks", "&Tools", "&Help"}));
}

TEST(MainMenu, DefaultItemsCaptionsAndGreyedCommands) {
    MainWindowHarness h;
    // Compares pointers, not captions: the default entry must be the very action the rest of the
    // window uses, so that its state and handler are shared.
    EXPECT_EQ(h.find<QMenu>("PopupMenu1")->defaultAction(), h.action("PLAY"));
    EXPECT_EQ(h.find<QMenu>("PopupMenu2")->defaultAction(), h.action("OpenPlay1"));
    EXPECT_EQ(h.find<QMenu>("TrayPopupMenu")->defaultAction(), h.action("Restore1"));
    EXPECT_EQ(h.action("IMPORT")->text(), "Import from...");
    EXPECT_EQ(h.action("OpenPlay1")->text(), "Open / Add to PlayList");
    EXPECT_EQ(h.action("Deletesourcefile1")->shortcut(), QKeySequence("Ctrl+Shift+Del"));
    // These entries stay visible in their menus, as the test above requires, but cannot be chosen.
    for (const char* greyed : {"PACK", "UNPACK", "CONVERT", "FIND", "IMPORT", "EXPORT", "EDITBOOK"})
        EXPECT_FALSE(h.action(greyed)->isEnabled()) << greyed;
}

// The "?" at the end of the first two bars only says that something without a name is there. The
// lines after the loop establish which widget it is.
TEST(ToolBars, HoldTheirButtonsInOrder) {
    MainWindowHarness h;
    const struct {
        const char* bar;
        const char* items;
    } cases[] = {
        {"ToolBar1", "WebSite - PLAY PAUSE STOP PLAYPREV PLAYNEXT - VOLUME OPTIONS - VISIBLE_FILE - ?"},
        {"ToolBar2", "ADDITEM ADDSUBITEM - ?"},
        {"ToolBar3", "LOAD APPEND - PROPERTIES EXPLORER - MKDIR RENAME DELETE2"},
    };
    for (const auto& c : cases) {
        auto* bar = h.find<QToolBar>(c.bar);
        ASSERT_NE(bar, nullptr) << c.bar;
        EXPECT_EQ(entries(bar->actions()), split(c.items)) << c.bar;
    }
    // The plain widgets at the ends: the folder box's panel and the "Delete folder" button.
    auto* bar1 = h.find<QToolBar>("ToolBar1");
    // The bar wraps an added widget in an action of its own, so the widget has to be looked up
    // from that action. It must be the last entry, as the table also demands.
    EXPECT_EQ(bar1->widgetForAction(bar1->actions().last())->objectName(), "Panel5");
    auto* bar2 = h.find<QToolBar>("ToolBar2");
    QWidget* del = bar2->widgetForAction(bar2->actions().last());
    EXPECT_EQ(del->objectName(), "DeleteFolderButton");
    // The tip is checked on the widget because this button is not built from a named action whose
    // hint could be checked.
    EXPECT_EQ(del->toolTip(), "Delete folder");
}
