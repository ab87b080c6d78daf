// Who gets a key in the main window, pressed as the user presses it: a focused text box keeps
// the desktop's editing keys, a pop-up or an open editor the keys it takes, the window's
// short-cuts act everywhere else, and Enter on a row opens it as a double-click does.
#include "playback/Player.h"
#include "support/EditingWindow.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QTreeView>

namespace {
const char* const kRecorded[] = {"LOOP", "VOLUME", "ADDBOOK", "SHUFFLE", "REVERSE", "INTRO",
                                 "TIMEREM", "MULTIMEDIA", "PLAY", "PAUSE", "STOP", "PLAYNEXT",
                                 "PLAYPREV", "DELETE2", "Deleteitem1", "OpenPlay1", "Edititem1"};

// The places a key may be pressed in: the lists and trees, the two text boxes, and the in-place
// editors of the play list's description and of the file list's name.
enum class Place { FileList, PlayList, LibraryTree, FolderTree, TitleBox, FolderBox, DescriptionEditor, NameEditor };
const char* nameOf(Place p) {
    switch (p) {
    case Place::FileList: return "the file list";
    case Place::PlayList: return "the play list";
    case Place::LibraryTree: return "the library tree";
    case Place::FolderTree: return "the folder tree";
    case Place::TitleBox: return "the title box";
    case Place::FolderBox: return "the folder box";
    case Place::DescriptionEditor: return "the play list's description editor";
    case Place::NameEditor: return "the file list's name editor";
    }
    return "";
}
constexpr Place TextBoxes[] = {Place::TitleBox, Place::FolderBox, Place::DescriptionEditor, Place::NameEditor};
constexpr Place Controls[] = {Place::FileList, Place::PlayList, Place::LibraryTree, Place::FolderTree};

// The real window over a real folder (abc.mp3, notes.txt) and a play list of two entries.
class KeyRouting : public EditingWindow {
protected:
    KeyRouting() {
        settings().AutoStartPlay = false;
        h.show();
        dir = folderWith({"abc.mp3", "notes.txt"});
        show(dir);
        std::vector<PlayListEntry> list;
        for (const char* name : {"a", "b"}) {
            PlayListEntry e;
            e.Description = name;
            e.Path = dir + "abc.mp3";
            list.push_back(e);
        }
        entries().loadEntries(std::move(list));  // as read from its file
    }
    /// From here on the commands of kRecorded only record that a key reached them.
    void record() {
        for (const char* n : kRecorded) {
            h.actions().bind(n, [this, n] { hits << n; });
            h.action(n)->setEnabled(true);
        }
    }

    QTreeView* viewOf(Place p) {
        switch (p) {
        case Place::FileList: case Place::NameEditor: return fileView();
        case Place::PlayList: case Place::DescriptionEditor: return playList();
        case Place::LibraryTree: return h.find<QTreeView>("TreeView1");
        default: return nullptr;
        }
    }
    /// Gives `p` the focus (opening its editor, on the first row) and returns the widget.
    QWidget* focusOn(Place p) {
        closeEditors();
        QWidget* w = nullptr;
        switch (p) {
        case Place::FolderTree: w = h.find<QWidget>("dirtree1"); break;
        case Place::TitleBox: w = h.ui().edPlayTitle; break;
        case Place::FolderBox: w = h.ui().cbDir->lineEdit(); break;
        case Place::DescriptionEditor: case Place::NameEditor: {
            QTreeView* view = viewOf(p);
            view->setFocus();
            view->setCurrentIndex(view->model()->index(0, 0));
            view->edit(view->currentIndex());
            w = openEditor(view);
            break;
        }
        default: w = viewOf(p); break;
        }
        if (w) w->setFocus();
        return w;
    }
    static QLineEdit* openEditor(QTreeView* view) {
        for (auto* e : view->viewport()->findChildren<QLineEdit*>())
            if (e->isVisible()) return e;
        return nullptr;
    }
    /// Closes the open editors without taking their text.
    void closeEditors() {
        for (QTreeView* view : {fileView(), playList()})
            if (QLineEdit* e = openEditor(view)) {
                emit view->itemDelegate()->closeEditor(e, QAbstractItemDelegate::RevertModelCache);
                QCoreApplication::processEvents();
            }
    }
    /// Makes the main window the active one again: the offscreen platform leaves a closed
    /// pop-up the active window, where a desktop gives the activation back.
    bool reactivate() {
        form().activateWindow();
        return QTest::qWaitFor([&] { return QApplication::activeWindow() == &form(); }, 5000);
    }
    void press(const QKeySequence& keys, QWidget* w) {
        for (int i = 0; i < keys.count(); ++i) h.press(QKeySequence(keys[i]), w);
    }

    QString dir;
    QStringList hits;
};

TEST_F(KeyRouting, TextBoxesKeepTheDesktopsEditingKeys) {
    record();
    // Each case starts from the text "abc", the cursor at its end, "xyz" on the clipboard.
    const struct { const char* keys; const char* text; const char* clipboard; } cases[] = {
        {"Ctrl+A, R", "r", "xyz"},  // the selection is typed over, nothing is added to it
        {"Ctrl+A, Ctrl+C", "abc", "abc"},
        {"Ctrl+A, Ctrl+X", "", "abc"},
        {"Ctrl+V", "abcxyz", "xyz"},
        {"Ctrl+V, Ctrl+Z", "abc", "xyz"},
        {"Ctrl+V, Ctrl+Z, Ctrl+Shift+Z", "abcxyz", "xyz"},
        {"Ctrl+V, Ctrl+Z, Ctrl+Y", "abcxyz", "xyz"},
        {"Shift+Ins", "abcxyz", "xyz"},
        {"Ctrl+A, Ctrl+Ins", "abc", "abc"},
        {"Ctrl+A, Shift+Del", "", "abc"},
        {"Home, Del", "bc", "xyz"},
        {"Backspace", "ab", "xyz"},
        {"Left, Left, Del", "ac", "xyz"},
        {"Home, Right, Backspace", "bc", "xyz"},
        {"Home, End, Shift+Left, Del", "ab", "xyz"},
    };
    for (Place place : TextBoxes) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(nameOf(place)) + ": " + c.keys);
            auto* box = qobject_cast<QLineEdit*>(focusOn(place));
            ASSERT_NE(box, nullptr);
            box->setText("abc");
            box->end(false);
            QApplication::clipboard()->setText("xyz");
            hits.clear();
            press(QKeySequence(c.keys), box);
            EXPECT_EQ(box->text(), c.text);
            EXPECT_EQ(QApplication::clipboard()->text(), c.clipboard);
            EXPECT_EQ(hits, QStringList{});
            EXPECT_EQ(entries().count(), 2);
        }
    }
    closeEditors();
}

TEST_F(KeyRouting, KeysNoTextBoxUsesActWhereverTheFocusIs) {
    record();
    const struct { const char* key; const char* action; bool inEditors; } keys[] = {
        {"F9", "PLAY", true},          {"F11", "PAUSE", true},      {"Esc", "STOP", false},
        {"Ctrl+F9", "PLAYNEXT", true}, {"Alt+F9", "PLAYPREV", true}, {"Ctrl+T", "TIMEREM", true},
        {"Ctrl+I", "INTRO", true},     {"Ctrl+R", "REVERSE", true},  {"Ctrl+P", "MULTIMEDIA", true},
        {"Ctrl+F", "SHUFFLE", true},
    };
    std::vector<Place> places(std::begin(Controls), std::end(Controls));
    places.insert(places.end(), std::begin(TextBoxes), std::end(TextBoxes));
    for (Place place : places) {
        for (const auto& k : keys) {
            const bool editor = place == Place::DescriptionEditor || place == Place::NameEditor;
            if (editor && !k.inEditors) continue;  // Esc ends the edit: a case of its own below
            SCOPED_TRACE(std::string(nameOf(place)) + ": " + k.key);
            QWidget* w = focusOn(place);
            ASSERT_NE(w, nullptr);
            hits.clear();
            h.press(QKeySequence(k.key), w);
            EXPECT_EQ(hits, QStringList{k.action});
        }
    }
    closeEditors();
}

TEST_F(KeyRouting, TheWindowsShortCutsActOutsideTheTextBoxes) {
    record();
    const struct { const char* key; const char* action; } keys[] = {
        {"Ctrl+C", "LOOP"}, {"Ctrl+V", "VOLUME"}, {"Ctrl+A", "ADDBOOK"}, {"Ctrl+F", "SHUFFLE"}};
    for (Place place : Controls) {
        for (const auto& k : keys) {
            SCOPED_TRACE(std::string(nameOf(place)) + ": " + k.key);
            QWidget* w = focusOn(place);
            hits.clear();
            h.press(QKeySequence(k.key), w);
            EXPECT_EQ(hits, QStringList{k.action});
        }
    }
}

TEST_F(KeyRouting, PopupMenuKeysActOnlyWhileTheirControlHasTheFocus) {
    record();
    const struct { Place focus; const char* key; const char* expected; } cases[] = {
        {Place::PlayList, "Del", "Deleteitem1"}, {Place::FileList, "Del", ""},
        {Place::FileList, "F8", "DELETE2"},      {Place::PlayList, "F4", "Edititem1"},
        {Place::FileList, "F4", ""},             {Place::FileList, "Alt+Ins", "OpenPlay1"},
        {Place::PlayList, "Alt+Ins", ""},        {Place::DescriptionEditor, "Del", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(nameOf(c.focus)) + ": " + c.key);
        QWidget* w = focusOn(c.focus);
        hits.clear();
        h.press(QKeySequence(c.key), w);
        EXPECT_EQ(hits, *c.expected ? QStringList{c.expected} : QStringList{});
    }
    closeEditors();
}

TEST_F(KeyRouting, KeysOfCommandsWithoutHandlersDoNothing) {
    record();
    int ran = 0;
    for (const char* name : {"COPY", "IMPORT", "EXPORT", "FIND", "EDITBOOK"})
        QObject::connect(h.action(name), &QAction::triggered, [&] { ++ran; });
    QWidget* w = focusOn(Place::FileList);
    for (const char* key : {"F5", "F3", "Shift+F2", "Alt+F7", "Ctrl+E"}) h.press(QKeySequence(key), w);
    EXPECT_EQ(ran, 0);
    EXPECT_TRUE(hits.isEmpty());
}

// A key a pop-up or an open editor takes runs no short-cut of the window.
TEST_F(KeyRouting, EscClosingAPopUpOrAnEditorDoesNotStop) {
    record();
    QComboBox* folderBox = h.ui().cbDir;
    folderBox->addItem(dir);
    folderBox->addItem(dir + "more");
    QMenu* menu = h.find<QMenu>("PopupMenu1");
    const struct {
        const char* name;
        std::function<QWidget*()> open;  // returns the widget that then has the keys
        std::function<bool()> stillOpen;
    } popups[] = {
        {"the folder box's drop-down list",
         [&]() -> QWidget* {
             focusOn(Place::FolderBox);
             folderBox->showPopup();
             return QApplication::focusWidget();
         },
         [&] { return folderBox->view()->isVisible(); }},
        {"the play list's pop-up menu",
         [&]() -> QWidget* {
             focusOn(Place::PlayList);
             menu->popup(playList()->mapToGlobal(QPoint(10, 10)));
             return menu;
         },
         [&] { return menu->isVisible(); }},
        {"the play list's description editor",
         [&]() -> QWidget* { return focusOn(Place::DescriptionEditor); },
         [&] { return openEditor(playList()) != nullptr; }},
        {"the file list's name editor",
         [&]() -> QWidget* { return focusOn(Place::NameEditor); },
         [&] { return openEditor(fileView()) != nullptr; }},
    };
    for (const auto& p : popups) {
        SCOPED_TRACE(p.name);
        ASSERT_TRUE(reactivate());
        QWidget* w = p.open();
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(p.stillOpen());
        hits.clear();
        h.press(QKeySequence("Esc"), w);
        QCoreApplication::processEvents();
        EXPECT_FALSE(p.stillOpen());
        EXPECT_EQ(hits, QStringList{});
    }
    // Nothing was taken from the editors, and Esc stops once nothing takes it.
    EXPECT_EQ(descriptions(), (QStringList{"a", "b"}));
    EXPECT_EQ(listed(), (QStringList{"abc.mp3", "notes.txt"}));
    ASSERT_TRUE(reactivate());
    hits.clear();
    h.press(QKeySequence("Esc"), focusOn(Place::FolderBox));
    EXPECT_EQ(hits, QStringList{"STOP"});
}

// Enter on a play-list row plays it, as F9 and a double-click do; Enter in the file list opens
// the row as a double-click does: a media file is added and played, another file opened.
TEST_F(KeyRouting, EnterOnARowPlaysOrOpensIt) {
    for (const char* key : {"Return", "Enter"}) {
        SCOPED_TRACE(key);
        selectEntries({1});
        focusOn(Place::PlayList);
        h.press(QKeySequence(key), playList());
        EXPECT_EQ(opened(), QStringList{"abc.mp3"});
        EXPECT_EQ(h.player()->playingItem(), 1);
        run("STOP");

        selectFiles({"notes.txt"});
        focusOn(Place::FileList);
        h.press(QKeySequence(key), fileView());
        EXPECT_EQ(h.shell.calls.value(0), "open " + dir + "notes.txt");
        h.shell.calls.clear();
        selectFiles({"abc.mp3"});
        h.press(QKeySequence(key), fileView());
        EXPECT_EQ(opened(), QStringList{"abc.mp3"});
        EXPECT_EQ(entries().entries().back().Path, dir + "abc.mp3");
        EXPECT_EQ(h.player()->playingItem(), entries().count() - 1);
        run("STOP");
    }
    // The keypad's Enter is Enter; with Alt (file properties) or Ctrl it is not.
    selectFiles({"notes.txt"});
    focusOn(Place::FileList);
    QTest::keyClick(fileView(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(h.shell.calls, QStringList{"open " + dir + "notes.txt"});
    h.shell.calls.clear();
    QTest::keyClick(fileView(), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(h.shell.calls, QStringList{});
}

TEST_F(KeyRouting, EnterWithoutASelectedRowDoesNothing) {
    record();
    playList()->selectionModel()->clearSelection();
    fileView()->selectionModel()->clearSelection();
    for (Place place : {Place::PlayList, Place::FileList}) {
        SCOPED_TRACE(nameOf(place));
        h.press(QKeySequence("Return"), focusOn(place));
    }
    EXPECT_EQ(hits, QStringList{});
    EXPECT_EQ(opened(), QStringList{});
    EXPECT_EQ(h.shell.calls, QStringList{});
}

// Enter in an open editor commits the edit; it neither plays nor opens the row.
TEST_F(KeyRouting, EnterInAnOpenEditorCommitsTheEdit) {
    selectEntries({0});
    auto* description = qobject_cast<QLineEdit*>(focusOn(Place::DescriptionEditor));
    ASSERT_NE(description, nullptr);
    description->setText("Intro");
    h.press(QKeySequence("Return"), description);
    QCoreApplication::processEvents();  // the editor commits through a queued call
    EXPECT_EQ(descriptions(), (QStringList{"Intro", "b"}));
    EXPECT_EQ(opened(), QStringList{});

    selectFiles({"notes.txt"});
    auto* name = qobject_cast<QLineEdit*>(focusOn(Place::NameEditor));
    ASSERT_NE(name, nullptr);
    ASSERT_EQ(fileView()->currentIndex().row(), rowOf("abc.mp3"));
    name->setText("renamed.mp3");
    h.press(QKeySequence("Return"), name);
    QCoreApplication::processEvents();
    EXPECT_TRUE(QFileInfo::exists(dir + "renamed.mp3"));
    EXPECT_EQ(opened(), QStringList{});
    EXPECT_EQ(h.shell.calls, QStringList{});
    EXPECT_EQ(entries().count(), 2);
}
}  // namespace
