// The keyboard's way through the main window: Tab reaches every pane and control in the
// window's visual order, and a hidden file pane comes back from the keyboard.
#include "frame/MainWindow.h"
#include "support/MainWindowHarness.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include "widgets/SeekSlider.h"
#include <QToolButton>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {
// The object name of the widget that has the focus, or of its nearest named parent.
QString focusName() {
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
        if (!w->objectName().isEmpty() && !w->objectName().startsWith("qt_")) return w->objectName();
    return QStringLiteral("(none)");
}

// The names Tab visits from the folder box, once round the window.
QStringList tabChain(MainWindowHarness& h, int steps) {
    h.ui().cbDir->setFocus(Qt::OtherFocusReason);
    QStringList chain{focusName()};
    for (int i = 0; i < steps; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        chain << focusName();
    }
    return chain;
}
}  // namespace

TEST(TabChain, TabVisitsEveryPaneInVisualOrderAndComesRound) {
    struct Case {
        const char* name;
        bool filePaneShown;
        bool sliderEnabled;  // the slider takes part while an entry plays
        QStringList expected;
    };
    const Case cases[] = {
        {"all panes", true, false,
         {"cbDir", "SpeedButton1", "dirtree1", "ListView1", "DeleteFolderButton", "TreeView1",
          "edPlayTitle", "PlayList", "cbDir"}},
        {"with the slider", true, true,
         {"cbDir", "SpeedButton1", "dirtree1", "ListView1", "DeleteFolderButton", "TreeView1",
          "edPlayTitle", "PlayList", "Slider", "cbDir"}},
        {"file pane hidden", false, false,
         {"cbDir", "DeleteFolderButton", "TreeView1", "edPlayTitle", "PlayList", "cbDir"}},
    };
    for (const Case& c : cases) {
        MainWindowHarness h;
        h.show();
        if (!c.filePaneShown) h.actions().run("VISIBLE_FILE");
        ASSERT_EQ(h.ui().LEFT_PANEL->isVisible(), c.filePaneShown) << c.name;
        h.ui().Slider->setEnabled(c.sliderEnabled);
        h.ui().DeleteFolderButton->setEnabled(true);
        EXPECT_EQ(tabChain(h, int(c.expected.size()) - 1), c.expected) << c.name;
    }
}

TEST(TabChain, AHiddenFilePaneComesBackFromTheToolsMenu) {
    MainWindowHarness h;
    h.show();
    MainWindow& f = h.form();
    h.actions().run("VISIBLE_FILE");
    ASSERT_FALSE(h.ui().LEFT_PANEL->isVisible());
    // The menu bar is the keyboard's way (Alt+T): "Show files list" is in the Tools menu.
    auto* tools = f.findChild<QMenu*>("Tools1");
    ASSERT_TRUE(tools);
    QAction* show = nullptr;
    for (QAction* a : tools->actions())
        if (a == h.actions().get("VISIBLE_FILE")) show = a;
    ASSERT_TRUE(show);
    EXPECT_FALSE(show->isChecked());
    show->trigger();
    EXPECT_TRUE(h.ui().LEFT_PANEL->isVisible());
    EXPECT_TRUE(show->isChecked());
}
