// Files that come from outside the program into the real main window: a file manager's drop
// (text/uri-list) routed by the window as the desktop's drag and drop is, and the command line
// of this or a later launch.
#include "playback/Player.h"
#include "support/EditingWindow.h"
#include "support/FileManagerDrop.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWindow>

namespace {
class OutsideFiles : public EditingWindow {
protected:
    OutsideFiles() {
        settings().AutoStartPlay = false;
        settings().Shuffle = false;
        dir = folderWith({"x.wav", "y.mp3", "notes.txt", "album/", "album/b.wav", "album/a.mp3",
                          "album/cover.jpg", "album/inner/", "album/inner/deep.wav", "e0.mp3",
                          "e1.mp3", "e2.mp3"});
    }
    void setEntries(int n) {
        std::vector<PlayListEntry> list;
        for (int i = 0; i < n; ++i) {
            PlayListEntry e;
            e.Description = QStringLiteral("e%1").arg(i);
            e.Path = dir + QStringLiteral("e%1.mp3").arg(i);
            list.push_back(e);
        }
        entries().loadEntries(std::move(list));  // as read from its file
    }
    bool dropFromFileManager(const QList<QUrl>& urls, QWidget* over, QPoint at) {
        return ::dropFromFileManager(form(), urls, over, at);
    }
    QList<QUrl> twoFilesAndAFolder() {
        return {QUrl::fromLocalFile(dir + "x.wav"), QUrl::fromLocalFile(dir + "notes.txt"),
                QUrl::fromLocalFile(dir + "y.mp3"), QUrl::fromLocalFile(dir + "album/")};
    }
    QString dir;
};

TEST_F(OutsideFiles, ADropOnThePlayListInsertsAtTheDropPointAndElsewhereAppends) {
    h.show();
    setEntries(3);
    h.player()->PlayEntryAtRow(2);  // e2 plays
    ASSERT_EQ(opened(), QStringList{"e2.mp3"});
    ASSERT_EQ(entries().entry(2).Image, ImagePlaying);

    QWidget* rows = playList()->viewport();
    // Below the last entry: at the end.
    const QPoint below = playList()->visualRect(entries().index(2, 0)).bottomLeft() + QPoint(5, 4);
    ASSERT_LT(below.y(), rows->height()) << "the play list shows no room below its rows";
    ASSERT_TRUE(dropFromFileManager({QUrl::fromLocalFile(dir + "x.wav")}, rows, below));
    EXPECT_EQ(descriptions(), QStringList({"e0", "e1", "e2", "x.wav"}));
    EXPECT_EQ(h.player()->playingItem(), 2);

    ASSERT_TRUE(dropFromFileManager(twoFilesAndAFolder(), rows,
                                    playList()->visualRect(entries().index(1, 0)).center()));
    // Before e1: the two media files, then the folder's own media files in the file list's order.
    EXPECT_EQ(descriptions(), QStringList({"e0", "x.wav", "y.mp3", "a.mp3", "b.wav", "e1", "e2", "x.wav"}));
    EXPECT_EQ(entries().entry(1).Path, dir + "x.wav");
    EXPECT_EQ(entries().entry(3).Path, dir + "album/a.mp3");
    EXPECT_TRUE(entries().modified());
    // The entry playing is still the one marked and stepped from.
    EXPECT_EQ(h.player()->playingItem(), 6);
    EXPECT_EQ(h.player()->playOrderIndex(), 6);
    EXPECT_EQ(entries().entry(6).Image, ImagePlaying);
    EXPECT_TRUE(opened().isEmpty());  // a drop never starts playing

    // Onto the file list, which takes no drops of its own: the window appends.
    ASSERT_TRUE(dropFromFileManager({QUrl::fromLocalFile(dir + "album")}, fileView()->viewport(),
                                    QPoint(10, 10)));
    EXPECT_EQ(descriptions().mid(8), QStringList({"a.mp3", "b.wav"}));

    // Nothing local, nothing taken.
    EXPECT_FALSE(dropFromFileManager({QUrl("http://example.com/x.mp3")}, rows, QPoint(5, 5)));
    EXPECT_EQ(descriptions().size(), 10);
}

TEST_F(OutsideFiles, ADroppedFileWhoseNameIsNotUtf8IsNamedAndNotAdded) {
    // "caf\xE9.wav" (Latin-1), and the name a lossy decoding would give beside it: the drop
    // must neither miss the first nor take the second for it.
    TestEnv::writeFileAt(dir.toUtf8() + "caf\xe9.wav", "RIFF");
    TestEnv::writeFileAt(dir.toUtf8() + "caf\xef\xbf\xbd.wav", "RIFF");
    h.show();
    const QUrl odd = QUrl::fromEncoded("file://" + dir.toUtf8() + "caf%E9.wav");
    ASSERT_TRUE(dropFromFileManager({odd, QUrl::fromLocalFile(dir + "x.wav")}, playList()->viewport(),
                                    QPoint(5, 5)));
    EXPECT_EQ(descriptions(), QStringList{"x.wav"});
    ASSERT_EQ(h.dialogs.messages().size(), 1);
    EXPECT_TRUE(h.dialogs.messages()[0].contains(dir + "caf\\xE9.wav")) << h.dialogs.messages()[0].toStdString();
}

TEST_F(OutsideFiles, TheCommandLineAddsAndPlaysTheFirstOrOnlyEnqueues) {
    h.show();
    setEntries(2);
    form().runCommandLine({"--", dir + "y.mp3", dir + "album"}, false);
    EXPECT_EQ(descriptions(), QStringList({"e0", "e1", "y.mp3", "a.mp3", "b.wav"}));
    EXPECT_EQ(opened(), QStringList{"y.mp3"});
    EXPECT_EQ(h.player()->playingItem(), 2);
    EXPECT_TRUE(entries().modified());

    form().runCommandLine({"--enqueue", "--", dir + "x.wav"}, false);
    EXPECT_EQ(descriptions().last(), "x.wav");
    EXPECT_TRUE(opened().isEmpty());
    EXPECT_EQ(h.player()->playingItem(), 2);

    // A file gone since the launch checked it is left out; the list keeps what it holds.
    form().runCommandLine({"--", dir + "gone.wav"}, false);
    EXPECT_EQ(descriptions().size(), 6);
    EXPECT_TRUE(h.dialogs.messages().isEmpty());
}
}  // namespace

namespace {
TEST_F(OutsideFiles, ALaterLaunchBringsTheWindowBackFromTheTray) {
    h.show();
    settings().MinToTray = true;
    form().showMinimized();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form().isVisible(); }));  // in the tray
    ASSERT_TRUE(h.tray.visible);

    form().runCommandLine({}, true);  // a launch without arguments only raises
    EXPECT_TRUE(QTest::qWaitFor([&] { return form().isVisible(); }));
    EXPECT_FALSE(form().windowState() & Qt::WindowMinimized);
    EXPECT_FALSE(h.tray.visible);
    EXPECT_TRUE(descriptions().isEmpty());
}
}  // namespace
