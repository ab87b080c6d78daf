// What a screen reader hears for the window's views, slider, tool bars and tool buttons.
#include "support/MainWindowHarness.h"

#include <QAccessible>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {
// Asks Qt's accessibility layer, not the widget, so the string is what assistive software
// receives. An object without an interface gives an empty string, and both tests below then fail
// on that object instead of dereferencing null.
QString spokenName(QObject* o) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(o);
    return a ? a->text(QAccessible::Name) : QString();
}
}  // namespace

TEST(AccessibleNames, ViewsSliderAndToolBarsAreSpokenInTheWindowsWords) {
    MainWindowHarness h;
    h.show();
    const struct {
        const char* object;
        const char* name;
    } cases[] = {
        {"ListView1", "Files list"},
        {"dirtree1", "Folder tree"},
        {"TreeView1", "Play list folders"},
        {"PlayList", "Play list"},
        {"Slider", "Position"},
        {"ToolBar1", "Main tool bar"},
        {"ToolBar2", "Play list folders tool bar"},
        {"ToolBar3", "Files list tool bar"},
        {"DeleteFolderButton", "Delete folder"},
        {"SpeedButton1", "Hide files list"},
    };
    for (const auto& c : cases) {
        QWidget* w = h.find<QWidget>(c.object);
        // A missing object ends the test here, because the next line needs a widget to query. A
        // wrong name only records a failure, so the rows after it are still checked.
        ASSERT_NE(w, nullptr) << c.object;
        EXPECT_EQ(spokenName(w).toStdString(), c.name) << c.object;
    }
}

TEST(AccessibleNames, EveryToolButtonIsSpokenAsTheCommandItRuns) {
    MainWindowHarness h;
    h.show();
    const auto buttons = h.form().findChildren<QToolButton*>();
    // Without a floor on the count, the loop would pass on an empty list and prove nothing. At
    // least 16 buttons must be found.
    ASSERT_GT(buttons.size(), 15);
    for (QToolButton* b : buttons) {
        if (!b->isVisibleTo(&h.form())) continue;  // the tool bars' overflow arrows
        const QString name = spokenName(b);
        EXPECT_FALSE(name.trimmed().isEmpty()) << b->objectName().toStdString();
        // A button whose spoken name is its object name would be announced as something like
        // "SpeedButton1", which is not empty and so would pass the check before.
        EXPECT_NE(name, b->objectName()) << b->objectName().toStdString();
        // A button of a command says the command's words, without the menu's "...".
        if (QAction* a = b->defaultAction())
            EXPECT_EQ(name.toStdString(), a->iconText().toStdString()) << b->objectName().toStdString();
    }
}
