// The window's views of the player (status panel, slider, mode panels, PLAY image, video page)
// and the play list's clicks, through the real main window with a scripted device.
#include "widgets/ClickLabel.h"
#include "frame/MainWindow.h"
#include "widgets/SeekSlider.h"
#include "playback/Player.h"
#include "playlists/CurrentPlayList.h"
#include "support/MainWindowHarness.h"
#include "support/ScriptedDevice.h"
#include "support/TestEnv.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {

// Each test puts small files on the play list, runs named actions or sends real mouse and key
// events, and compares the widgets with the commands the device recorded. device.take() hands over
// those commands and empties the record, so a test calls it first to drop whatever came before the
// step it measures. To show playback moving on, a test sets device.positionNow and then calls
// poll(), which fires the player's timer by hand. The spelling "Stoped" is the text the panel
// shows, so the comparisons must keep it.
class PlayerViewsWindow : public testing::Test {
protected:
    // The members are built before this body runs, so h already holds a window whose timer can be
    // changed.
    PlayerViewsWindow() { h.introTimer().setInterval(0); }

    MainWindow& form() { return h.form(); }
    Player& player() { return *h.player(); }
    PlayListModel& model() { return h.currentPlayList()->model(); }
    UserSettings& settings() { return h.settings(); }
    QTreeView* playList() { return h.ui().PlayList; }
    SeekSlider* slider() { return h.ui().Slider; }
    QString mode() { return h.ui().stMode->text(); }
    QString timeText() { return h.ui().stTime->text(); }
    QString titleBox() { return h.ui().stTitle->text(); }
    // An action without the property reads as 0, which differs from both values the tests expect,
    // 20 while playing and 1 after a stop.
    int playImage() { return h.actions().get("PLAY")->property("imageIndex").toInt(); }

    // The description is the file name without its extension, so "a.mp3" shows as "a" in the title
    // box and the window title.
    void setEntries(const QStringList& names) {
        std::vector<PlayListEntry> entries;
        for (const QString& name : names) {
            PlayListEntry e;
            e.Description = QFileInfo(name).completeBaseName();
            e.Path = path(name);
            // The file has to exist, because the player reports a missing one without asking the
            // device to open it. Writing it again also brings back a file that an earlier case
            // removed.
            TestEnv::writeFile(e.Path, "ID3");
            entries.push_back(e);
        }
        model().setEntries(std::move(entries));
    }
    QString path(const QString& name) { return dir + "/" + name; }
    void run(const char* action) { h.actions().run(QString::fromLatin1(action)); }
    // Emitting the signal directly runs the connected handlers at once, so no test has to wait for
    // real time to pass.
    void poll() { emit h.mplayerTimer().timeout(); }
    // This changes the selection only. The current index stays where it was, and a test that needs
    // it moved calls setCurrentIndex itself.
    void select(int row) {
        playList()->selectionModel()->select(model().index(row, 0),
                                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    // Gives the base names of the files the device was asked to open, in order and parted by
    // spaces: "open /x/b.mp3" loses its first five characters and becomes "b". It empties the
    // whole record, so seeks and plays recorded before the call cannot be checked after it.
    QString opened() {
        QStringList names;
        for (const QString& c : device.take())
            if (c.startsWith("open ")) names << QFileInfo(c.mid(5)).completeBaseName();
        return names.join(' ');
    }
    int image(int row) { return model().entry(row).Image; }

    // The device must stay declared before the harness, which keeps its address: members are
    // destroyed in reverse order, so the window goes first.
    ScriptedDevice device;
    MainWindowHarness h{&device};
    QString dir = TestEnv::makeTempDir("media");
};

}  // namespace

TEST_F(PlayerViewsWindow, TheStatusPanelTheSliderAndThePlayImageShowWhatThePlayerTells) {
    // Lengths and positions are in milliseconds and keyed by the full path; 180000 is the 3:00
    // seen below.
    device.lengths[path("a.mp3")] = 180000;
    setEntries({"a.mp3", "b.mp3"});
    run("PLAY");
    EXPECT_EQ(mode(), "Playing");
    EXPECT_EQ(titleBox(), "a");
    EXPECT_EQ(playImage(), 20);
    EXPECT_EQ(slider()->maximum(), 180000);
    EXPECT_TRUE(slider()->isEnabled());
    device.positionNow = 65000;
    poll();
    EXPECT_EQ(slider()->value(), 65000);
    EXPECT_EQ(timeText(), " 1:05 of  3:00");
    QTest::mouseClick(h.ui().stTime, Qt::LeftButton);  // the click runs TIMEREM
    EXPECT_TRUE(h.actions().get("TIMEREM")->isChecked());
    poll();
    // With TIMEREM on, the first figure is what is left: 180000 - 65000 = 115000 ms, or 1:55. The
    // separator changes from "of" to "/" as well.
    EXPECT_EQ(timeText(), " 1:55 /  3:00");
    EXPECT_EQ(form().windowTitle(), "a [  1:55 /  3:00 ]");

    device.take();
    slider()->setFocus();
    // One key step is 5000 ms, so the slider goes from 65000 to 70000.
    QTest::keyClick(slider(), Qt::Key_Right);  // a keyboard seek: the slider's value reaches the player
    EXPECT_EQ(device.take(), (QStringList{"seek 70000", "play"}));
    EXPECT_EQ(player().position(), 70000);

    run("PAUSE");
    EXPECT_EQ(mode(), "Paused");
    run("STOP");
    EXPECT_EQ(mode(), "Stoped");
    EXPECT_EQ(titleBox(), " -");
    EXPECT_EQ(timeText(), "00:00 of 00:00");
    EXPECT_EQ(playImage(), 1);
    EXPECT_EQ(slider()->value(), 0);
    EXPECT_FALSE(slider()->isEnabled());
    EXPECT_EQ(form().windowTitle(), "Sonabel");
}

TEST_F(PlayerViewsWindow, ADragOnTheSliderSeeksWhereTheThumbIs) {
    setEntries({"a.mp3"});
    run("PLAY");
    run("PAUSE");
    device.take();
    // The value is set before each signal because the signals carry only the mouse button; the
    // place to seek to has to come from the slider.
    slider()->setValue(30000);  // as the thumb is where the user grabs it
    emit slider()->SliderMouseDown(Qt::LeftButton);
    EXPECT_EQ(mode(), "Paused");
    slider()->setValue(90000);
    emit slider()->SliderMouseMove(Qt::LeftButton);
    emit slider()->SliderMouseUp(Qt::LeftButton);
    // Each place is sought once, and playback starts after the last seek, although the player was
    // paused before the drag.
    EXPECT_EQ(device.take(), (QStringList{"seek 30000", "seek 90000", "play"}));
    EXPECT_EQ(mode(), "Playing");
    EXPECT_EQ(image(0), ImagePlaying);
    // 90000 ms is 1:30, shown here without a poll.
    EXPECT_EQ(timeText(), " 1:30 of  3:00");
}

TEST_F(PlayerViewsWindow, VideoBringsItsPageForwardUntilTheReset) {
    // The device has to know the file as video before PLAY opens it.
    device.videoFiles.insert(path("movie.avi"));
    setEntries({"movie.avi", "a.mp3"});
    run("PLAY");
    EXPECT_EQ(h.ui().PageControl1->currentWidget(), h.ui().TabSheet3);
    run("PLAYNEXT");  // a sound file: the first page returns
    EXPECT_EQ(h.ui().PageControl1->currentIndex(), 0);
    run("PLAYPREV");
    EXPECT_EQ(h.ui().PageControl1->currentWidget(), h.ui().TabSheet3);
    run("STOP");
    EXPECT_EQ(h.ui().PageControl1->currentIndex(), 0);
}

TEST_F(PlayerViewsWindow, EscWhileEditingADescriptionCancelsTheEditAndPlaybackGoesOn) {
    h.show();
    setEntries({"a.mp3", "b.mp3"});
    select(0);
    run("PLAY");
    device.take();
    playList()->setFocus();
    playList()->setCurrentIndex(model().index(0, 0));
    playList()->edit(model().index(0, 0));
    // The flag is set by hand because edit() is called directly here, not through the action.
    h.state().EditingDescription = true;  // as "Edit description" sets it
    // Qt's item views create their editors as children of the viewport, so the search starts
    // there.
    auto* editor = playList()->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->setText("typed");
    h.press(Qt::Key_Escape, editor);
    EXPECT_FALSE(h.state().EditingDescription);
    EXPECT_EQ(model().entry(0).Description, "a");
    EXPECT_EQ(device.take(), QStringList{});  // no stop
    EXPECT_EQ(mode(), "Playing");
    EXPECT_TRUE(player().isPlaying());
    h.press(Qt::Key_Escape, playList());  // the next Esc stops
    EXPECT_EQ(mode(), "Stoped");
}


TEST_F(PlayerViewsWindow, ModeSwitchesTickTheirActionsAndColourThePanels) {
    struct Case {
        const char* action;
        ClickLabel* panel;
        // A pointer to member lets one loop read a different bool of the settings for each row.
        bool UserSettings::*setting;
    };
    const Case cases[] = {
        {"LOOP", h.ui().pnLoop, &UserSettings::Loop},
        {"SHUFFLE", h.ui().pnShuffle, &UserSettings::Shuffle},
        {"REVERSE", h.ui().pnReverse, &UserSettings::Reverse},
        {"INTRO", h.ui().pnIntro, &UserSettings::Intro},
    };
    player().ShowModeColours();
    for (const Case& c : cases) {
        const bool before = settings().*c.setting;
        // Two clicks per panel check both states and leave the setting as it was found. If Loop
        // starts true, the first click expects false and the dark green, the second true and the
        // bright green.
        for (bool expected : {!before, before}) {
            QTest::mouseClick(c.panel, Qt::LeftButton);  // a click runs the action
            EXPECT_EQ(settings().*c.setting, expected) << c.action;
            EXPECT_EQ(h.actions().get(c.action)->isChecked(), expected) << c.action;
            EXPECT_EQ(c.panel->palette().color(QPalette::WindowText),
                      expected ? QColor(0, 255, 0) : QColor(0, 128, 0))
                << c.action;
        }
    }
}


TEST_F(PlayerViewsWindow, ADoubleClickInThePlayListPlaysAndAClickEndsTheEditFlag) {
    h.show();
    setEntries({"a.mp3", "b.mp3"});
    // visualRect gives viewport coordinates, so the mouse events below go to the viewport and not
    // to the tree itself.
    const QPoint row1 = playList()->visualRect(model().index(1, 0)).center();
    h.state().EditingDescription = true;
    QTest::mouseClick(playList()->viewport(), Qt::LeftButton, {}, row1);
    EXPECT_FALSE(h.state().EditingDescription);
    QTest::mouseDClick(playList()->viewport(), Qt::LeftButton, {}, row1);
    // The record covers the single click as well, so one "b" also shows that the single click
    // opened nothing.
    EXPECT_EQ(opened(), "b");
}

// F9 and a double-click on an entry that cannot start: the message names its file, whether
// the file is gone or the device cannot open it (its own text names none).
TEST_F(PlayerViewsWindow, F9OrADoubleClickOnAnEntryThatCannotStartNamesItsFile) {
    h.show();
    struct Case {
        const char* name;
        bool doubleClick, gone;
    };
    const Case cases[] = {
        {"F9OnAFileGone", false, true},
        {"DoubleClickOnAFileGone", true, true},
        {"F9OnAFileTheDeviceCannotOpen", false, false},
        {"DoubleClickOnAFileTheDeviceCannotOpen", true, false},
    };
    device.failText = "Could not determine type of stream.";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one window, so the questions asked and the failing paths of the case
        // before are cleared first.
        h.dialogs.asked.clear();
        device.failingOpens.clear();
        setEntries({"a.mp3", "b.mp3"});
        const QString b = path("b.mp3");
        if (c.gone) ASSERT_TRUE(QFile::remove(b));
        else device.failingOpens.insert(b);
        select(1);
        if (c.doubleClick)
            QTest::mouseDClick(playList()->viewport(), Qt::LeftButton, {},
                               playList()->visualRect(model().index(1, 0)).center());
        else
            h.press(QKeySequence("F9"), playList());
        EXPECT_EQ(h.dialogs.messages(),
                  QStringList{c.gone ? "The specified file cannot be found: \"" + b + "\"."
                                     : "The file \"" + b + "\" cannot be played.\n" + device.failText});
        // A failed open is still recorded, while a missing file never reaches the device. The call
        // also empties the record for the next case.
        EXPECT_EQ(opened(), c.gone ? "" : "b");
        // The timer firing after the failure must not start this entry or another one.
        poll();
        EXPECT_EQ(mode(), "Stoped");
        EXPECT_FALSE(player().isPlaying());
    }
}
