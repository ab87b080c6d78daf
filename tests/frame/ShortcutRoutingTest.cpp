/*
 * Sends key presses to a shown main window and checks which command each one reaches while a given
 * control has the focus. Handlers bound to a fixed list of commands append the command's name to a
 * list, so a case sets the focus, presses the key and compares that list with the expected one.
 * Comparing the whole list also catches a key that runs a command twice or reaches a second one.
 * Commands outside the fixed list are covered by counting their triggered signals instead.
 */
#include "support/MainWindowHarness.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {
const char* const kRecorded[] = {"LOOP", "VOLUME", "ADDBOOK", "SHUFFLE", "PLAY", "PAUSE", "STOP",
                                 "PLAYNEXT", "PLAYPREV", "DELETE2", "Deleteitem1", "OpenPlay1",
                                 "Edititem1"};

// A main window whose handlers record which command a key reached.
struct Recorder {
    // The handlers bound in the constructor hold this object's address, so a Recorder must stay
    // where it was made and not be copied.
    MainWindowHarness h;
    QStringList hits;
    Recorder() {
        for (const char* n : kRecorded) {
            h.form().actions.bind(n, [this, n] { hits << n; });
            // A disabled QAction ignores its shortcut. Enabling each one leaves the routing as the
            // only thing that decides whether a name is recorded.
            h.action(n)->setEnabled(true);
        }
        h.show();
    }
    QWidget* focusOn(const char* name) {
        // The combo box is editable, and the line edit inside it is the widget that takes the
        // typing, so the keys have to go there.
        QWidget* w = QString(name) == "cbDir" ? h.find<QComboBox>("cbDir")->lineEdit()
                                              : h.find<QWidget>(name);
        w->setFocus();
        return w;
    }
};

struct KeyCase {
    const char* focus;
    const char* key;
    const char* expected;  // "" for nothing
};
}  // namespace

TEST(ShortcutRouting, WindowShortCutsWinOverTheFocusedEditBox) {
    const KeyCase cases[] = {
        {"edPlayTitle", "Ctrl+C", "LOOP"}, {"edPlayTitle", "Ctrl+V", "VOLUME"},
        {"edPlayTitle", "Ctrl+A", "ADDBOOK"}, {"edPlayTitle", "Ctrl+F", "SHUFFLE"},
        {"cbDir", "Ctrl+C", "LOOP"}, {"cbDir", "Ctrl+V", "VOLUME"},
        {"cbDir", "Ctrl+A", "ADDBOOK"}, {"cbDir", "Ctrl+F", "SHUFFLE"},
    };
    for (const KeyCase& c : cases) {
        // A new window for each case, so no text or state from one key press carries over to the
        // next.
        Recorder r;
        QWidget* w = r.focusOn(c.focus);
        r.h.press(QKeySequence(c.key), w);
        EXPECT_EQ(r.hits, QStringList{c.expected}) << c.focus << " " << c.key;
    }
}

TEST(ShortcutRouting, PlayerKeysWorkWhicheverControlHasTheFocus) {
    const char* focuses[] = {"ListView1", "PlayList", "TreeView1", "dirtree1", "edPlayTitle", "cbDir"};
    const KeyCase keys[] = {{"", "F9", "PLAY"}, {"", "F11", "PAUSE"}, {"", "Esc", "STOP"},
                            {"", "Ctrl+F9", "PLAYNEXT"}, {"", "Alt+F9", "PLAYPREV"}};
    Recorder r;
    for (const char* focus : focuses) {
        for (const KeyCase& k : keys) {
            r.hits.clear();
            QWidget* w = r.focusOn(focus);
            r.h.press(QKeySequence(k.key), w);
            EXPECT_EQ(r.hits, QStringList{k.expected}) << focus << " " << k.key;
        }
    }
}

TEST(ShortcutRouting, PopupMenuKeysActOnlyWhileTheirControlHasTheFocus) {
    const KeyCase cases[] = {
        {"PlayList", "Del", "Deleteitem1"}, {"ListView1", "Del", ""},
        {"ListView1", "F8", "DELETE2"},     {"PlayList", "F4", "Edititem1"},
        {"ListView1", "F4", ""},            {"ListView1", "Alt+Ins", "OpenPlay1"},
        {"PlayList", "Alt+Ins", ""},
    };
    Recorder r;
    for (const KeyCase& c : cases) {
        r.hits.clear();
        QWidget* w = r.focusOn(c.focus);
        r.h.press(QKeySequence(c.key), w);
        // QStringList{""} would hold one empty string and never equal an empty list, so "nothing
        // expected" needs its own branch.
        const QStringList expected = *c.expected ? QStringList{c.expected} : QStringList{};
        EXPECT_EQ(r.hits, expected) << c.focus << " " << c.key;
    }
}

TEST(ShortcutRouting, KeysOfCommandsWithoutHandlersDoNothing) {
    Recorder r;
    int ran = 0;
    for (const char* name : {"COPY", "IMPORT", "EXPORT", "FIND", "EDITBOOK"})
        QObject::connect(r.h.action(name), &QAction::triggered, [&] { ++ran; });
    QWidget* w = r.focusOn("ListView1");
    for (const char* key : {"F5", "F3", "Shift+F2", "Alt+F7", "Ctrl+E"}) r.h.press(QKeySequence(key), w);
    EXPECT_EQ(ran, 0);
    EXPECT_TRUE(r.hits.isEmpty());
}
