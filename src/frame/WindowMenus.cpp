/*
 * Fills the window's menu bar, tool bars and context menus from lists of names, looking each name
 * up in the shared `ActionList`, so that one QAction can stand in several places and keep one
 * state. The widgets made here are stored in `MainWidgets`, where other code finds them.
 * `buildToolBars` makes only the first bar and needs the other two to exist, and `buildPopups`
 * needs the controls it attaches menus to. Within a list, the order of the names is the order on
 * screen.
 */
#include "frame/WindowMenus.h"

#include "frame/ActionList.h"
#include "frame/MainWidgets.h"
#include "widgets/ClickLabel.h"
#include "widgets/DirTree.h"
#include "resources/ImageLists.h"

#include <QAction>
#include <QLabel>
#include <QComboBox>
#include <QBoxLayout>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <initializer_list>

namespace {
using Names = std::initializer_list<const char*>;
}

// Fills `menu` with the named actions and items in order; "-" is a separator.
static void fill(QMenu* menu, ActionList& actions, Names names) {
    for (const char* n : names) {
        // The view compares the text; a plain `==` on two `const char*` would compare addresses.
        if (QByteArrayView(n) == "-")
            menu->addSeparator();
        else
            menu->addAction(actions.get(QString::fromLatin1(n)));
    }
}

// `owner` becomes the menu's parent and deletes it, so the pointers kept in `MainWidgets` do not
// own it.
static QMenu* popup(QWidget* owner, const char* name) {
    auto* m = new QMenu(owner);
    m->setObjectName(QString::fromLatin1(name));
    return m;
}

WindowMenus::WindowMenus(QMainWindow& window, MainWidgets& ui, ActionList& actions)
    : window_(window), ui_(ui), actions_(actions) {}

void WindowMenus::buildMenus() {
    MainWidgets& ui = ui_;
    ActionList& actions = actions_;
    ui.MainMenu1 = window_.menuBar();
    ui.MainMenu1->setObjectName("MainMenu1");
    // Adds a menu to the bar, which owns it. The "&" in a title marks its mnemonic: "&File" opens
    // with Alt+F.
    auto top = [&ui](const char* title, const char* name) {
        QMenu* m = ui.MainMenu1->addMenu(QString::fromLatin1(title));
        m->setObjectName(QString::fromLatin1(name));
        return m;
    };
    QMenu* file = top("&File", "File1");
    fill(file, actions, {"EXPLORER", "OPEN", "PRINT", "PROPERTIES", "-", "MKDIR", "RENAME", "DELETE2",
                         "RMDIR", "FIND", "-"});
    // Entries appear in the order they are added, so File is filled in two passes: the first list
    // ends with a separator, "Special" follows, and the second list begins with one.
    QMenu* special = file->addMenu("Special");
    special->setObjectName("Special1");
    fill(special, actions, {"CONVERT", "PACK", "UNPACK"});
    fill(file, actions, {"-", "Minimize1", "QUIT"});
    window_.addAction(actions.get("Minimize1"));

    fill(top("&Playlist", "Playlist1"), actions,
         {"LOAD", "APPEND", "-", "EXPORT", "IMPORT", "-", "PLAY", "PAUSE", "STOP", "PLAYPREV", "PLAYNEXT"});
    fill(top("&Options", "Options1"), actions, {"INTRO", "SHUFFLE", "REVERSE", "LOOP", "-", "TIMEREM"});
    fill(top("&Bookmarks", "Bookmarks1"), actions, {"ADDBOOK", "EDITBOOK", "-"});
    // "Show files list" also here, so that the keyboard brings a hidden file pane back.
    fill(top("&Tools", "Tools1"), actions, {"MULTIMEDIA", "VOLUME", "-", "OPTIONS", "-", "VISIBLE_FILE"});
    fill(top("&Help", "Help1"), actions, {"WebSite", "CheckForUpdate", "-", "About"});
}

static void addTools(QToolBar* bar, ActionList& actions, Names names) {
    for (const char* n : names) {
        if (QByteArrayView(n) == "-") {
            bar->addSeparator();
            continue;
        }
        QAction* a = actions.get(QString::fromLatin1(n));
        bar->addAction(a);
        // The bar makes the button itself when the action is added, so it can be named and sized
        // only afterwards. "PLAY" gives a button named "tb_PLAY".
        if (QWidget* button = bar->widgetForAction(a)) {
            button->setObjectName(QStringLiteral("tb_%1").arg(n));
            button->setFixedSize(27, 27);
        }
    }
}

// The title names the bar in the window's tool-bar menu and to screen readers.
static void styleToolBar(QToolBar* bar, const char* title, bool shadowColour) {
    bar->setWindowTitle(QString::fromLatin1(title));
    bar->setAccessibleName(bar->windowTitle());
    bar->setIconSize(QSize(20, 20));
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // A palette's Window colour is painted behind the bar only with auto-fill on, so both settings
    // are needed.
    if (shadowColour) {
        bar->setAutoFillBackground(true);
        QPalette p = bar->palette();
        p.setColor(QPalette::Window, p.color(QPalette::Dark));
        bar->setPalette(p);
    }
}

// `ToolBar2` and `ToolBar3` must already be set in `MainWidgets`: they are styled and filled here,
// not created.
void WindowMenus::buildToolBars() {
    MainWidgets& ui = ui_;
    ActionList& actions = actions_;
    ui.ToolBar1 = window_.addToolBar("ToolBar1");
    ui.ToolBar1->setObjectName("ToolBar1");
    styleToolBar(ui.ToolBar1, "Main tool bar", false);
    addTools(ui.ToolBar1, actions, {"WebSite", "-", "PLAY", "PAUSE", "STOP", "PLAYPREV", "PLAYNEXT", "-",
                                    "VOLUME", "OPTIONS", "-", "VISIBLE_FILE", "-"});
    ui.Panel5 = new QWidget;
    ui.Panel5->setObjectName("Panel5");
    // The box's minimum of 324 plus the row's margins of 4 and 8 makes 336; change these together.
    ui.Panel5->setMinimumWidth(336);
    ui.Panel5->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* boxRow = new QHBoxLayout(ui.Panel5);
    boxRow->setContentsMargins(4, 0, 8, 0);
    ui.cbDir = new QComboBox;
    ui.cbDir->setObjectName("cbDir");
    ui.cbDir->setEditable(true);
    // Text typed and confirmed with Enter is not added to the drop-down list by the box itself.
    ui.cbDir->setInsertPolicy(QComboBox::NoInsert);
    ui.cbDir->setMaxVisibleItems(10);
    ui.cbDir->setMinimumWidth(324);
    ui.cbDir->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    ui.cbDir->setToolTip("Type directory name to go to");
    ui.cbDir->setStatusTip("Type directory name to go to");
    boxRow->addWidget(ui.cbDir);
    ui.ToolBar1->addWidget(ui.Panel5);

    styleToolBar(ui.ToolBar2, "Play list folders tool bar", true);
    addTools(ui.ToolBar2, actions, {"ADDITEM", "ADDSUBITEM", "-"});
    ui.DeleteFolderButton = new QToolButton;
    ui.DeleteFolderButton->setObjectName("DeleteFolderButton");
    ui.DeleteFolderButton->setIcon(ImageLists::actionImage(18));
    ui.DeleteFolderButton->setToolTip("Delete folder");
    ui.DeleteFolderButton->setAccessibleName("Delete folder");  // a button without text
    ui.DeleteFolderButton->setAutoRaise(true);
    ui.DeleteFolderButton->setFixedSize(27, 27);
    ui.ToolBar2->addWidget(ui.DeleteFolderButton);
    // This button has no QAction of its own and runs the action by name, the same one the play
    // tree's pop-up offers. The lambda holds the address of the `ActionList`, not `this`, so the
    // builder may be gone when the button is clicked.
    QObject::connect(ui.DeleteFolderButton, &QToolButton::clicked, &window_,
                     [a = &actions_] { a->run("Deleteitem2"); });

    styleToolBar(ui.ToolBar3, "Files list tool bar", true);
    addTools(ui.ToolBar3, actions, {"LOAD", "APPEND", "-", "PROPERTIES", "EXPLORER", "-", "MKDIR",
                                    "RENAME", "DELETE2"});
}

// Call it once the menu is filled: the loop below sees only the items present now. One menu may be
// attached to several controls, since each connection remembers its own control.
void WindowMenus::attachPopup(QWidget* control, QMenu* menu) {
    control->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(control, &QWidget::customContextMenuRequested, menu, [control, menu](const QPoint& pos) {
        // For a scroll area Qt reports the position in viewport coordinates; mapping it from the
        // control itself would shift the menu by the frame and any header.
        auto* area = qobject_cast<QAbstractScrollArea*>(control);
        QWidget* origin = area ? area->viewport() : control;
        menu->popup(origin->mapToGlobal(pos));
    });
    // The menu's own items (not actions of the list) answer their short-cuts while the control
    // has the focus.
    for (QAction* a : menu->actions()) {
        // Actions of the list are skipped because a QAction has a single short-cut context:
        // narrowing it here would narrow it everywhere the action is used.
        if (a->isSeparator() || actions_.actions().contains(a) || a->shortcut().isEmpty()) continue;
        // This context is judged by the widgets the action was added to, hence the `addAction` on
        // the control as well.
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        control->addAction(a);
    }
}

void WindowMenus::buildPopups() {
    MainWidgets& ui = ui_;
    ActionList& actions = actions_;
    QWidget* const owner = &window_;
    ui.PopupMenu1 = popup(owner, "PopupMenu1");
    fill(ui.PopupMenu1, actions, {"PLAY", "PAUSE", "STOP", "-", "PLAYPREV", "PLAYNEXT", "-", "Edititem1",
                                  "Findfile1", "-", "Deleteitem1", "Deletesourcefile1", "Gotosourcefile1"});
    ui.PopupMenu1->setDefaultAction(actions.get("PLAY"));
    attachPopup(ui.PlayList, ui.PopupMenu1);

    ui.PopupMenu2 = popup(owner, "PopupMenu2");
    fill(ui.PopupMenu2, actions, {"OpenPlay1", "LOAD", "APPEND", "-", "RENAME", "DELETE2", "-", "PROPERTIES"});
    ui.PopupMenu2->setDefaultAction(actions.get("OpenPlay1"));
    attachPopup(ui.ListView1, ui.PopupMenu2);

    ui.PlayTreePopup = popup(owner, "PlayTreePopup");
    fill(ui.PlayTreePopup, actions, {"AddItem1", "AddSubitem1", "-", "Deleteitem2", "-", "Rereadplaylisttree1"});
    attachPopup(ui.TreeView1, ui.PlayTreePopup);

    ui.DirTreePopup = popup(owner, "DirTreePopup");
    fill(ui.DirTreePopup, actions, {"MKDIR", "RMDIR", "-", "EXPLORER", "PROPERTIES", "-", "Rereadtree1"});
    attachPopup(ui.dirtree1, ui.DirTreePopup);

    // Attached to no control here; it is only built and stored.
    ui.TrayPopupMenu = popup(owner, "TrayPopupMenu");
    fill(ui.TrayPopupMenu, actions, {"About", "Restore1", "-", "PLAY", "PAUSE", "STOP", "PLAYPREV",
                                     "PLAYNEXT", "-", "VOLUME", "OPTIONS", "-", "QUIT"});
    ui.TrayPopupMenu->setDefaultAction(actions.get("Restore1"));

    ui.ModesPopupMenu = popup(owner, "ModesPopupMenu");
    fill(ui.ModesPopupMenu, actions, {"PLAY", "PAUSE", "STOP", "-", "PLAYPREV", "PLAYNEXT"});
    attachPopup(ui.stMode, ui.ModesPopupMenu);
    attachPopup(ui.stTitle, ui.ModesPopupMenu);

    // `menu` points at the `MainWidgets` field to fill, as the menu does not exist yet. `owner`
    // here is the control that opens the menu, while the menu's parent is the window.
    const struct {
        QMenu** menu;
        const char* name;
        const char* action;
        QWidget* owner;
    } single[] = {
        {&ui.LoopPopup, "LoopPopup", "LOOP", ui.pnLoop},
        {&ui.ShufflePopup, "ShufflePopup", "SHUFFLE", ui.pnShuffle},
        {&ui.RevPopup, "RevPopup", "REVERSE", ui.pnReverse},
        {&ui.IntroPopup, "IntroPopup", "INTRO", ui.pnIntro},
        {&ui.TimeRemPopup, "TimeRemPopup", "TIMEREM", ui.stTime},
    };
    // The first row, for example, creates `ui.LoopPopup` with the single entry LOOP and opens it
    // from `pnLoop`.
    for (const auto& s : single) {
        *s.menu = popup(owner, s.name);
        (*s.menu)->addAction(actions.get(QString::fromLatin1(s.action)));
        attachPopup(s.owner, *s.menu);
    }
}
