// The desktop integration in the real main window: About box, web site, update check with
// its dialog, the tray and the sound tools, driven through the window's actions.
#include "desktop/DesktopCommands.h"
#include "desktop/FindFileAnimation.h"
#include "desktop/AboutBox.h"
#include "desktop/UpdateCheckDialog.h"
#include "support/MainWindowHarness.h"
#include "support/ScriptedDevice.h"
#include "support/TestEnv.h"
#include "LocalHttpServer.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QTimer>
#include <gtest/gtest.h>

#include <csignal>

namespace {
// Finds a tray menu item by its object name and gives null when none has it. Callers use the
// result at once, so the name asked for has to be in the menu.
QAction* trayItem(MainWindowHarness& h, const char* name) {
    for (QAction* a : h.ui().TrayPopupMenu->actions())
        if (a->objectName() == name) return a;
    return nullptr;
}

TEST(AboutBox, LaidOutAsDesignedWithVersionAndLinks) {
    MainWindowHarness h;
    AboutBox& about = *h.windows->AboutForm;
    EXPECT_EQ(about.windowTitle(), "About");
    EXPECT_EQ(about.size(), QSize(389, 299));
    EXPECT_EQ(about.Label1->text(), "Sonabel for Windows 95/98/NT/2000");
    EXPECT_TRUE(about.Label1->font().bold());
    EXPECT_EQ(about.Label2->text(), "Version: 1.0.0.15");
    EXPECT_EQ(about.Label6->text(), "For comments, bug reports, and suggestions please write to:");
    EXPECT_EQ(about.Label7->text(), "Download the latest version here:");
    EXPECT_EQ(about.Label8->text(), h.desktop()->addresses().SupportMailAddress);
    EXPECT_EQ(about.Label9->text(), h.desktop()->addresses().WebSiteUrl);
    // From the top, all at one left edge, in the designed order.
    const QList<QWidget*> column{about.Label1, about.Label2, about.Bevel1, about.Label6, about.Label8,
                                 about.Label7, about.Label9, about.Bevel2, about.Bevel3};
    // The left edges must be equal and the tops strictly increasing, so swapping two widgets in
    // the layout fails here. The first widget has none above it to compare with.
    for (int i = 0; i < column.size(); ++i) {
        EXPECT_EQ(column[i]->x(), about.Label1->x()) << i;
        if (i > 0) {
            EXPECT_GT(column[i]->y(), column[i - 1]->y()) << i;
        }
    }
    EXPECT_LT(about.Image1->x(), about.Label1->x());
    EXPECT_LT(about.Image1->y(), about.Image2->y());
    EXPECT_FALSE(about.Image1->pixmap().isNull());
    for (QLabel* link : {about.Label8, about.Label9}) {
        EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor);
        EXPECT_TRUE(link->font().bold() && link->font().underline());
        EXPECT_EQ(link->palette().color(QPalette::WindowText), QColor(Qt::blue));
    }
    EXPECT_EQ(about.Label8->toolTip(), "Click to mail to");
    EXPECT_EQ(about.Label9->toolTip(), "Click to open url");
    EXPECT_EQ(about.BitBtn1->text(), "OK");
    EXPECT_TRUE(about.BitBtn1->isDefault());
    // Both sides round down: 389 / 2 is 194, and QRect::center() halves the sum of the first and
    // last pixel columns. A button 75 wide at x 157 ends at 231, and 388 / 2 is 194 too.
    EXPECT_EQ(about.BitBtn1->geometry().center().x(), 389 / 2);
    EXPECT_GT(about.BitBtn1->y(), about.Bevel3->y());
}

TEST(AboutBox, LinksOpenThroughTheShellAndEnterOrEscCloses) {
    MainWindowHarness h;
    AboutBox& about = *h.windows->AboutForm;
    about.show();
    QTest::mouseClick(about.Label8, Qt::LeftButton);
    QTest::mouseClick(about.Label9, Qt::LeftButton);
    // The fake shell notes its calls in order, so this also checks which click came first. The
    // mail label shows the bare address and the scheme is put before it on opening. The brackets
    // around the list keep the macro from splitting it at its comma.
    EXPECT_EQ(h.shell.calls, (QStringList{"open mailto:" + about.Label8->text(), "open " + about.Label9->text()}));
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        // Shown again on each pass, because the key before has closed the box.
        about.show();
        QApplication::setActiveWindow(&about);
        QTest::keyClick(&about, key);
        EXPECT_FALSE(about.isVisible()) << key;
        // Both keys hide the box, so only the result tells them apart: Return goes to the default
        // OK button, Escape rejects.
        EXPECT_EQ(about.result(), key == Qt::Key_Return ? QDialog::Accepted : QDialog::Rejected);
    }
}

TEST(DesktopActions, AboutShowsTheBoxModallyAndWebSiteOpensTheAddress) {
    MainWindowHarness h;
    h.action("About")->trigger();
    // An ASSERT, because the lines below index the first entry and must not run on an empty list.
    ASSERT_EQ(h.dialogs.asked.size(), 1u);
    EXPECT_EQ(h.dialogs.asked[0].kind, "modal");
    EXPECT_EQ(h.dialogs.asked[0].text, "AboutForm");
    h.action("WebSite")->trigger();
    EXPECT_EQ(h.shell.calls, QStringList{"open " + h.desktop()->addresses().WebSiteUrl});
    trayItem(h, "About")->trigger();  // the tray menu's About is the same action
    EXPECT_EQ(h.dialogs.asked.size(), 2u);
}

// The update check through the window: the addresses come from the settings.
struct UpdateFixture {
    LocalHttpServer server;
    UpdateFixture() {
        QSettings store("Kestrane", "Sonabel");
        // The server member is declared first, so it is already listening here and its port,
        // picked by the system, can go into the address. Tests declare this fixture above the
        // harness: the settings are there before the window is made and are cleared after it is
        // gone.
        store.setValue("Main/UpdateUrl", server.url("/products/sonabel/update.php3"));
        store.setValue("Main/WebSiteUrl", "http://kestrane.example/");
    }
    // Empties the whole store, not just the two keys, so that nothing a test left behind reaches
    // the next one.
    ~UpdateFixture() { QSettings("Kestrane", "Sonabel").clear(); }
};

TEST(UpdateCheckWindow, DialogAnimatesWhileWaitingThenDownloadMessageAndWebSite) {
    UpdateFixture u;
    u.server.body = "1.0.0.16";
    // Keeps the dialog waiting long enough to be watched: a sample each 30 ms gives about 20 in
    // 600 ms, of which three must show different frames.
    u.server.delayMs = 600;
    MainWindowHarness h;
    h.show();
    UpdateCheckDialog& form3 = *h.windows->Form3;
    EXPECT_EQ(form3.windowTitle(), "Checking new version");
    EXPECT_EQ(form3.size(), QSize(394, 96));
    EXPECT_EQ(form3.Bevel1->geometry(), QRect(4, 4, 379, 59));
    EXPECT_EQ(form3.lbComment->pos(), QPoint(76, 16));
    // The text names the web site's address, though the request itself goes to the update address
    // on the local server.
    EXPECT_EQ(form3.lbComment->text(), "Connecting to host: http://kestrane.example/ ...");
    EXPECT_EQ(form3.Animate->geometry(), QRect(12, 8, 16, 16));
    EXPECT_FALSE(form3.Animate->isActive());
    EXPECT_EQ(form3.Animate->frame(), FindFileAnimation::kStopFrame);

    QSet<int> framesSeen;
    bool shownWhileWaiting = false;
    QTimer sampler;
    // The action returns only when the check is over, so the dialog has to be watched from a
    // timer. It fires because the wait runs the event loop, which the local server needs as well
    // to send its answer.
    QObject::connect(&sampler, &QTimer::timeout, [&] {
        framesSeen << form3.Animate->frame();
        shownWhileWaiting = shownWhileWaiting || form3.isVisible();
    });
    sampler.start(30);
    h.action("CheckForUpdate")->trigger();
    sampler.stop();

    EXPECT_TRUE(shownWhileWaiting);
    EXPECT_GE(framesSeen.size(), 3);  // it moved
    EXPECT_FALSE(form3.isVisible());
    EXPECT_FALSE(form3.Animate->isActive());
    EXPECT_EQ(h.dialogs.messages(),
              QStringList{"Download a newer version of Sonabel from the web site http://kestrane.example/"});
    EXPECT_EQ(h.shell.calls, QStringList{"open http://kestrane.example/"});
    // Nothing was stored: the settings hold only what the test wrote.
    QSettings store("Kestrane", "Sonabel");
    EXPECT_EQ(store.value("Main/UpdateUrl").toString(), u.server.url("/products/sonabel/update.php3"));
}

// A server script's answer ending with its line end names the build before it.
TEST(UpdateCheckWindow, AnAnswerEndingWithALineEndIsTheBuildBeforeIt) {
    UpdateFixture u;
    u.server.body = "1.0.0.16\r\n";
    MainWindowHarness h;
    h.action("CheckForUpdate")->trigger();
    EXPECT_EQ(h.dialogs.messages(),
              QStringList{"Download a newer version of Sonabel from the web site http://kestrane.example/"});
    EXPECT_EQ(h.shell.calls, QStringList{"open http://kestrane.example/"});
}

TEST(UpdateCheckWindow, ConversionFailureIsShownByTheErrorGuard) {
    UpdateFixture u;
    // Here a letter follows the digits, so the last part is no number. The message quotes '16b'
    // without the line end, which shows that the line end is not part of the text converted.
    u.server.body = "1.0.0.16b\r\n";
    MainWindowHarness h;
    h.action("CheckForUpdate")->trigger();
    ASSERT_EQ(h.dialogs.asked.size(), 1u);
    EXPECT_EQ(h.dialogs.asked[0].text, "'16b' is not a valid integer value");
    EXPECT_EQ(h.dialogs.asked[0].icon, MsgIcon::Error);
    // A failed check must take its dialog down too, not leave it over the window.
    EXPECT_FALSE(h.windows->Form3->isVisible());
    EXPECT_TRUE(h.shell.calls.isEmpty());
}

// The tray, with the harness's fake icon.
void minimise(MainWindowHarness& h) {
    h.form().showMinimized();
    // Delivers the events that minimising has queued, so that callers can check the tray and the
    // window straight away.
    QApplication::processEvents();
}

TEST(TrayWindow, MinimiseGoesToTrayWithTitleHintAndRestoreOrDoubleClickComesBack) {
    for (const bool byDoubleClick : {false, true}) {
        MainWindowHarness h;
        h.show();
        EXPECT_FALSE(h.tray.visible);
        EXPECT_EQ(h.tray.hintText, "Sonabel");
        EXPECT_EQ(h.tray.menu, h.ui().TrayPopupMenu);
        // Set while the icon is still hidden: the hint has to be kept and be there once the icon
        // shows.
        h.desktop()->tray.setHint("Night Song - 1:05");  // as the program title sets it
        minimise(h);
        EXPECT_TRUE(h.tray.visible);
        EXPECT_EQ(h.tray.hintText, "Night Song - 1:05");
        EXPECT_FALSE(h.form().isVisible());

        if (byDoubleClick) h.tray.doubleClick();
        else trayItem(h, "Restore1")->trigger();
        QApplication::processEvents();
        EXPECT_TRUE(h.form().isVisible()) << byDoubleClick;
        EXPECT_FALSE(h.form().isMinimized());
        EXPECT_FALSE(h.tray.visible);
        EXPECT_TRUE(h.dialogs.asked.empty());
    }
}

TEST(TrayWindow, OptionOffOrNoTrayLeavesTheWindowOnTheTaskBar) {
    for (const bool optionOff : {true, false}) {
        MainWindowHarness h;
        h.show();
        // One obstacle per pass: first the option is off with a tray at hand, then the tray is
        // missing with the option left as it was.
        if (optionOff) h.settings().MinToTray = false;
        else h.tray.available = false;
        minimise(h);
        // Qt counts a minimised window as visible, which sets this state apart from the tray,
        // where the window is hidden.
        EXPECT_TRUE(h.form().isVisible()) << optionOff;
        EXPECT_TRUE(h.form().isMinimized());
        EXPECT_FALSE(h.tray.visible);
        h.form().showNormal();
        QApplication::processEvents();
        EXPECT_FALSE(h.tray.visible);
        // A hidden icon could also have been shown and taken away again; the count rules that out.
        EXPECT_EQ(h.tray.shows, 0);
    }
}

TEST(TrayWindow, ExitFromTheTrayMenuAsksTheCloseQuestionWhilePlaying) {
    ScriptedDevice device;
    // The device is declared before the harness that gets its address, so it outlives the window
    // using it.
    MainWindowHarness h(&device);
    h.show();
    h.playAnEntry();
    minimise(h);
    ASSERT_TRUE(h.tray.visible);
    // The answer is laid ready first, because the question is asked and answered inside trigger().
    h.dialogs.answers = {ModalResult::Cancel};
    trayItem(h, "QUIT")->trigger();
    ASSERT_EQ(h.dialogs.messages().size(), 1);
    EXPECT_TRUE(h.dialogs.messages()[0].startsWith("Sonabel in Play mode now."));
    EXPECT_TRUE(h.tray.visible);  // cancelled: still in the tray
}

TEST(ToolsWindow, VolumeStartsTheInstalledMixerOnce) {
    // PATH belongs to the whole test process, so it is put back at the end. Between the change and
    // that line there are only EXPECTs: a failed ASSERT would return early and leave later tests
    // with the changed PATH.
    const QByteArray oldPath = qgetenv("PATH");
    const QString bin = TestEnv::makeTempDir("uibin");
    const QString log = bin + "/log";
    // The fake mixer writes its process number to the log, starts a child and waits for it, so it
    // keeps running as a real mixer would. The child is called by its full path because PATH will
    // hold nothing but this folder.
    TestEnv::writeFile(bin + "/pavucontrol-qt",
                       ("#!/bin/sh\nexec >/dev/null 2>&1\necho $$ >> '" + log + "'\n/bin/sleep 30 &\necho $! >> '" + bin +
                        "/children'\nwait\n").toUtf8());
    QFile::setPermissions(bin + "/pavucontrol-qt", QFile::ReadOwner | QFile::ExeOwner);
    qputenv("PATH", bin.toUtf8());
    MainWindowHarness h;
    h.action("VOLUME")->trigger();
    // Waits up to 250 x 20 ms, or 5 seconds, for the first mixer to report, so that the second
    // request surely meets one that is running.
    for (int i = 0; i < 250 && TestEnv::readFile(log).isEmpty(); ++i) QTest::qWait(20);
    trayItem(h, "VOLUME")->trigger();  // the tray menu's Volume: it still runs, none started
    // Time for a second mixer, if one were started, to add its line to the log.
    QTest::qWait(300);
    const QList<QByteArray> pids = TestEnv::readFile(log).trimmed().split('\n');
    EXPECT_EQ(pids.size(), 1);
    QTest::qWait(50);  // the fake has noted its child by now
    // Ends the script and its child both: killing the script alone would leave the sleep running
    // for the rest of its 30 seconds.
    for (const QByteArray& pid : pids + TestEnv::readFile(bin + "/children").trimmed().split('\n')) {
        // Splitting an empty file yields one empty item, which would convert to 0, and kill() with
        // 0 signals the caller's whole process group, this test included.
        if (!pid.isEmpty()) ::kill(pid.toInt(), SIGKILL);
    }
    qputenv("PATH", oldPath);
    EXPECT_TRUE(h.dialogs.asked.empty());
}
}  // namespace
