// Whatever way a command comes in, it meets the play list the user chose last: a list still read
// on a worker (at start-up, or after a click on a node whose list is large) or a switch still
// waiting for its delay completes first, so files added join that list and are saved with it, a
// play command plays from it, and a rename of its folder takes the list along.
#include "LibraryFixture.h"
#include "browser/FileListModel.h"
#include "desktop/Mpris.h"
#include "widgets/DirTree.h"
#include "playback/Player.h"
#include "playlists/PlayListDrop.h"
#include "support/FileManagerDrop.h"
#include "support/ScriptedDevice.h"

#include <QUrl>

namespace {

// What is still pending when the command comes.
enum class Pending { StartUpRead, SwitchDelay, SwitchRead };
const char* nameOf(Pending p) {
    switch (p) {
    case Pending::StartUpRead: return "the start-up read of the root list";
    case Pending::SwitchDelay: return "a switch waiting for its delay";
    case Pending::SwitchRead: return "a switch whose list is read on a worker";
    }
    return "";
}
constexpr Pending AllPending[] = {Pending::StartUpRead, Pending::SwitchDelay, Pending::SwitchRead};

class PendingList : public LibraryUi {
protected:
    /// A library whose large list is pending as `pending` says, with the small list "a" shown
    /// before it (the empty list at start-up), and the file list showing `media`: a1.mp3, a2.mp3
    /// (list a's files) and x.mp3.
    void startWith(Pending pending) {
        QDir(lib).removeRecursively();
        QDir().mkpath(lib);
        media = TestEnv::makeTempDir("media") + "/";
        for (const char* name : {"a1.mp3", "a2.mp3", "x.mp3"}) TestEnv::writeFile(media + name, "ID3");
        std::vector<PlayListEntry> a = {entry("a1", 1000), entry("a2", 2000)};
        for (PlayListEntry& e : a) e.Path = media + e.Description + ".mp3";
        writeList("a", "A", a);
        largeRel = pending == Pending::StartUpRead ? "" : "big";
        writeLargeList(largeRel);
        largeFile = PlayListFileOfFolder(lib + largeRel);
        largeEntries = ReadPlayListFile(largeFile).Entries;
        TestEnv::writeFile(largeEntries.back().Path, "");  // PLAYPREV's entry from the start
        aBefore = TestEnv::readFile(lib + "a/.Play");

        construct(&device);
        h->settings().AutoStartPlay = false;
        h->settings().ReadTimeInPlayList = false;
        h->settings().Shuffle = false;
        h->settings().Loop = true;  // so that PLAYPREV at the first entry goes round to the last
        h->folderTimer().setInterval(0);
        if (pending == Pending::StartUpRead) {
            f().show();  // the event loop has not turned: the reads are not shown yet
            h->ui().dirtree1->setDirectory(media);
        } else {
            showAndFill();
            h->ui().dirtree1->setDirectory(media);
            selectAndSettle("a");
            click(node("big"));
            if (pending == Pending::SwitchRead) settle();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);  // the views' sizes
        ASSERT_TRUE(pending == Pending::SwitchDelay ? library().changeDelay().isRunning()
                                                    : library().readsPending());
        device.take();
    }

    QStringList paths() {
        QStringList out;
        for (const PlayListEntry& e : entries().entries()) out << e.Path;
        return out;
    }
    static QStringList pathsOf(const std::vector<PlayListEntry>& list) {
        QStringList out;
        for (const PlayListEntry& e : list) out << e.Path;
        return out;
    }
    /// The files the player opened since the last look.
    QStringList opened() {
        QStringList out;
        for (const QString& c : device.take())
            if (c.startsWith("open ")) out << c.mid(5);
        return out;
    }
    int fileRow(const QString& name) {
        for (int i = 0; i < h->fileList()->count(); ++i)
            if (h->fileList()->row(i).FileName == name) return i;
        ADD_FAILURE() << "no row " << name.toStdString();
        return 0;
    }
    void selectFile(const QString& name) {
        h->ui().ListView1->selectionModel()->setCurrentIndex(
            h->fileList()->index(fileRow(name), 0),
            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    bool dropFromFileManager(const QStringList& paths, QWidget* over, QPoint at) {
        QList<QUrl> urls;
        for (const QString& p : paths) urls << QUrl::fromLocalFile(p);
        return ::dropFromFileManager(f(), urls, over, at);
    }
    /// Runs what the media-player interface queued for after its bus call.
    void runQueuedBusCalls() { QCoreApplication::sendPostedEvents(h->mpris(), QEvent::MetaCall); }

    ScriptedDevice device;
    QString media, largeRel, largeFile;
    std::vector<PlayListEntry> largeEntries;
    QByteArray aBefore;
};

// Every way of adding a file right after the switch (or before the start-up read is shown)
// adds it to the list chosen last, and the close saves it there; the list before is untouched.
TEST_F(PendingList, FilesAddedByAnyWayJoinTheListChosenLast) {
    struct Way {
        const char* name;
        std::function<void()> add;
        bool plays;  // the file added is played at once
    };
    const Way ways[] = {
        {"sonabel --enqueue",
         [this] { f().runCommandLine({"--enqueue", "--", media + "x.mp3"}, false); }, false},
        {"a file manager's drop on the window",
         [this] {
             EXPECT_TRUE(dropFromFileManager({media + "x.mp3"}, h->ui().ListView1->viewport(), {10, 10}));
         }, false},
        {"a file manager's drop on the play list",
         [this] {
             EXPECT_TRUE(dropFromFileManager({media + "x.mp3"}, h->ui().PlayList->viewport(), {5, 5}));
         }, false},
        {"a double-click in the file list",
         [this] {
             selectFile("x.mp3");
             emit h->ui().ListView1->doubleClicked(h->fileList()->index(fileRow("x.mp3"), 0));
         }, true},
        {"a drag from the file list onto the play list",
         [this] {
             selectFile("x.mp3");
             h->playListDrop()->PlayListDragDrop(h->ui().ListView1, {5, 5});
         }, false},
        {"a drag from the file list onto the chosen node",
         [this] {
             FileRowsMimeData data({h->fileList()->row(fileRow("x.mp3"))});
             const QPoint at = tree()->visualRect(library().model().indexOf(node(largeRel))).center();
             transfer().TreeView1DragDrop(h->ui().ListView1, at, Qt::NoModifier, &data);
         }, false},
        {"the media-player interface's OpenUri",
         [this] {
             h->mpris()->openPath(media + "x.mp3");
             runQueuedBusCalls();
         }, true},
    };
    for (Pending pending : AllPending) {
        for (const Way& way : ways) {
            SCOPED_TRACE(std::string(way.name) + ", " + nameOf(pending));
            startWith(pending);
            way.add();
            EXPECT_FALSE(library().readsPending());
            EXPECT_EQ(h->state().PlayListFile, largeFile);
            QStringList shown = paths();
            EXPECT_EQ(shown.count(media + "x.mp3"), 1);
            shown.removeAll(media + "x.mp3");
            EXPECT_EQ(shown, pathsOf(largeEntries));
            EXPECT_EQ(opened(), way.plays ? QStringList{media + "x.mp3"} : QStringList{});
            EXPECT_TRUE(h->dialogs.messages().isEmpty()) << h->dialogs.messages().join("\n").toStdString();

            h->player()->STOPExecute();
            EXPECT_TRUE(f().close());
            EXPECT_TRUE(pathsOf(ReadPlayListFile(largeFile).Entries).contains(media + "x.mp3"));
            EXPECT_EQ(TestEnv::readFile(lib + "a/.Play"), aBefore);
            h.reset();
        }
    }
}

// The transport commands, by key, tool bar, tray or bus alike, play from the list chosen last.
TEST_F(PendingList, PlayCommandsPlayFromTheListChosenLast) {
    struct Way {
        const char* name;
        std::function<void()> play;
    };
    const Way ways[] = {
        {"PLAY", [this] { h->action("PLAY")->trigger(); }},
        {"PLAYNEXT", [this] { h->action("PLAYNEXT")->trigger(); }},
        {"PLAYPREV", [this] { h->action("PLAYPREV")->trigger(); }},
        {"sonabel --next",
         [this] {
             f().runCommandLine({"--next"}, false);
             runQueuedBusCalls();
         }},
    };
    for (Pending pending : AllPending) {
        for (const Way& way : ways) {
            SCOPED_TRACE(std::string(way.name) + ", " + nameOf(pending));
            startWith(pending);
            way.play();
            EXPECT_FALSE(library().readsPending());
            const QStringList files = opened();
            ASSERT_EQ(files.size(), 1) << files.join(", ").toStdString();
            EXPECT_TRUE(pathsOf(largeEntries).contains(files[0])) << files[0].toStdString();
            const int row = h->player()->playingItem();
            ASSERT_GE(row, 0);
            ASSERT_LT(row, entries().count());
            EXPECT_EQ(entries().entry(row).Path, files[0]);
            EXPECT_EQ(entries().entry(row).Image, int(ImagePlaying));
            h->player()->STOPExecute();
            h.reset();
        }
    }
}

// A rename of the chosen node while its list is still pending renames the folder the list is
// then read from: the list shows whole, its title with it, and its saves go to the new folder.
TEST_F(PendingList, RenamingTheChosenNodeTakesItsListAlong) {
    for (Pending pending : {Pending::SwitchDelay, Pending::SwitchRead}) {
        SCOPED_TRACE(nameOf(pending));
        startWith(pending);
        tree()->edit(library().model().indexOf(node("big")));
        acceptEditor("Huge");
        EXPECT_TRUE(h->dialogs.messages().isEmpty()) << h->dialogs.messages().join("\n").toStdString();
        EXPECT_TRUE(QFileInfo(lib + "Huge").isDir());
        EXPECT_EQ(h->state().PlayListFile, lib + "Huge/.Play");
        EXPECT_EQ(h->ui().edPlayTitle->text(), "Everything");
        EXPECT_EQ(paths(), pathsOf(largeEntries));

        f().runCommandLine({"--enqueue", "--", media + "x.mp3"}, false);
        EXPECT_TRUE(f().close());
        EXPECT_TRUE(h->dialogs.messages().isEmpty()) << h->dialogs.messages().join("\n").toStdString();
        const PlayListFileContent saved = ReadPlayListFile(lib + "Huge/.Play");
        EXPECT_EQ(saved.Title, "Everything");
        EXPECT_EQ(int(saved.Entries.size()), LargeListEntries + 1);
        h.reset();
    }
}

}  // namespace
