// Large folders in the real main window: read on a worker thread and shown in steps, ending
// with exactly what listing them at once gives; a folder change, a hold, a rename, a delete
// or a refresh while the rows arrive; a large last folder at start-up.
#include "browser/FolderListing.h"
#include "browser/SizeUnits.h"
#include "support/EditingWindow.h"

#include <QFile>
#include <QSignalSpy>

#include <fcntl.h>
#include <unistd.h>

namespace {
// More files than one step shows, so that the rows arrive in several steps.
constexpr int LargeCount = FileBrowser::ShownRowsPerStep + 12000;

// `count` files named in mixed case and script, not in the order the folder holds them; every
// 997th has a size (sparse, so quick to make).
QString largeFolder(const QString& prefix, int count = LargeCount) {
    const QString dir = TestEnv::makeTempDir(prefix) + "/";
    const QStringList starts = {"a", "B", "c", QString::fromUtf8("\u00c9"), "e", "Z", "z", "_", "1"};
    for (int i = 0; i < count; ++i) {
        const QString name = QStringLiteral("%1 %2 %3.mp3")
                                 .arg(starts[i % starts.size()], prefix)
                                 .arg((qint64(i) * 7919) % count);
        const int fd = ::open(QFile::encodeName(dir + name).constData(), O_CREAT | O_WRONLY, 0644);
        EXPECT_GE(fd, 0);
        if (i % 997 == 0) {
            EXPECT_EQ(::ftruncate(fd, off_t(i) * 4096), 0);
        }
        ::close(fd);
    }
    return dir;
}

class LargeFolderUi : public EditingWindow {
protected:
    FileBrowser& browser() { return *h.fileBrowser(); }
    /// What listing `folder` at once gives, in the window's unit.
    FolderListing atOnce(const QString& folder) {
        return listFolderRows(folder, "*.*", settings().KBM, files().order());
    }
    static QStringList paths(std::span<const FileListRow> rows) {
        QStringList out;
        for (const FileListRow& r : rows) out << r.FullPath;
        return out;
    }
    bool allShown() { return waitUntil([&] { return !browser().listingArrives(); }, 60000); }
    /// The rows, their texts and the totals panel are exactly those of listing `folder` at once.
    void expectListedAsAtOnce(const QString& folder, bool totals = true) {
        const FolderListing expected = atOnce(folder);
        ASSERT_EQ(files().count(), int(expected.rows.size()));
        EXPECT_EQ(paths(files().rows()), paths(expected.rows));
        for (size_t i = 0; i < expected.rows.size(); ++i) {
            const FileListRow& r = files().rows()[i];
            const FileListRow& e = expected.rows[i];
            if (r.FileName != e.FileName || r.ByteSize != e.ByteSize || r.SizeText != e.SizeText ||
                r.DateText != e.DateText) {
                ADD_FAILURE() << "row " << i << " differs: " << r.FileName.toStdString();
                break;
            }
        }
        if (totals) {
            EXPECT_EQ(h.ui().pnTotal->text(),
                      formatTotalsText(expected.byteTotal, expected.fileCount, settings().KBM));
        }
    }
    /// Holds the listing as soon as the first step of rows is shown, and waits for it.
    void holdAtTheFirstStep() {
        held_ = false;
        if (!watching_)
            QObject::connect(&files(), &QAbstractItemModel::modelReset, &files(), [this] {
                if (files().count() > 0 && files().waitingCount() > 0 && !held_) {
                    held_ = true;
                    browser().holdListing(true);
                }
            });
        watching_ = true;
        ASSERT_TRUE(waitUntil([&] { return held_; }, 60000));
        ASSERT_EQ(files().count(), FileBrowser::ShownRowsPerStep);
    }
    bool held_ = false;
    bool watching_ = false;
};

TEST_F(LargeFolderUi, ShowsInStepsTheRowsOrderAndTotalsOfTheListingAtOnce) {
    const QString dir = largeFolder("steps");
    ASSERT_TRUE(isLargeFolder(dir));
    h.show();
    QSignalSpy steps(&files(), &QAbstractItemModel::rowsInserted);
    show(dir);
    // The tree's change returned at once: nothing is shown yet, and the panel says so.
    EXPECT_TRUE(browser().listingArrives());
    EXPECT_EQ(files().count(), 0);
    EXPECT_EQ(h.ui().pnTotal->text(), "0 Mbytes in 0 file(s)");
    ASSERT_TRUE(allShown());
    EXPECT_GE(steps.count(), 1);
    expectListedAsAtOnce(dir);

    // Every step, in whatever unit, totals the whole folder once it is read.
    settings().KBM = 1;
    browser().FolderTimerTimer();
    ASSERT_TRUE(allShown());
    expectListedAsAtOnce(dir);
}

TEST_F(LargeFolderUi, AFolderChangedWhileTheRowsArriveShowsOnlyTheNewFolder) {
    const QString old = largeFolder("old");
    const QString large = largeFolder("new");
    const QString small = folderWith({"b.txt", "a.txt"}, "small");
    h.show();
    struct Case {
        const char* when;
        bool firstStepShown;
        QString next;
    };
    for (const Case& c : {Case{"while read", false, large}, Case{"while read", false, small},
                          Case{"while shown", true, large}, Case{"while shown", true, small}}) {
        SCOPED_TRACE(std::string(c.when) + " -> " + c.next.toStdString());
        show(old);
        if (c.firstStepShown) {
            // Caught at its first step, then let go: the rest of its rows is still to come.
            holdAtTheFirstStep();
            browser().holdListing(false);
        }
        ASSERT_TRUE(browser().listingArrives());
        show(c.next);
        ASSERT_TRUE(allShown());
        expectListedAsAtOnce(c.next);
        // A listing of the old folder that was under way never shows up later either.
        show(large == c.next ? small : large);
        show(c.next);
        ASSERT_TRUE(allShown());
        expectListedAsAtOnce(c.next);
    }
}

TEST_F(LargeFolderUi, AHoldKeepsTheRowsShownAndTheFolderAskedForMeanwhileFollows) {
    const QString first = largeFolder("held");
    const QString second = largeFolder("after");
    h.show();
    show(first);
    holdAtTheFirstStep();
    // A folder change during a walk waits for the walk's end.
    show(second);
    QTest::qWait(300);
    EXPECT_EQ(files().count(), FileBrowser::ShownRowsPerStep);
    EXPECT_TRUE(files().row(0).FullPath.startsWith(first));
    browser().holdListing(false);
    ASSERT_TRUE(allShown());
    expectListedAsAtOnce(second);
}

TEST_F(LargeFolderUi, RenamesAndDeletesWhileTheRowsArriveLoseAndRepeatNoRow) {
    const QString dir = largeFolder("edits");
    h.show();
    show(dir);
    holdAtTheFirstStep();
    const int shown = files().count();
    // One name moves past the rows shown (it is shown again with the rows of its place), one
    // stays among them; one file is deleted with F8.
    const QString last = files().row(shown - 1).FileName;
    files().captionEdited(0, "zzzz renamed.mp3");
    files().captionEdited(rowOf(last), "0 renamed.mp3");
    selectFiles({files().row(shown / 2).FileName});
    h.dialogs.answers = {ModalResult::Ok};
    run("DELETE2");
    EXPECT_TRUE(QFile::exists(dir + "zzzz renamed.mp3"));
    EXPECT_EQ(files().count(), shown - 2);
    EXPECT_GE(rowOf("0 renamed.mp3"), 0);
    browser().holdListing(false);
    ASSERT_TRUE(allShown());
    // (The totals panel keeps the folder's totals as read, before the delete, as it does
    // after any delete.)
    expectListedAsAtOnce(dir, false);

    // A refresh while the rows arrive starts over: each row once.
    browser().FolderTimerTimer();
    holdAtTheFirstStep();
    selectFiles({files().row(10).FileName});
    run("DELETE2");
    browser().FolderTimerTimer();
    browser().holdListing(false);
    ASSERT_TRUE(allShown());
    expectListedAsAtOnce(dir);
}

// "Load playlist" and "Append playlist" take the whole folder the user picked, whether it still
// waits for the folder delay, is still read in the background, or has shown only its first rows.
TEST_F(LargeFolderUi, LoadAndAppendTakeTheWholeFolderWhileItIsStillListed) {
    const QString dir = largeFolder("load");
    const QString other = folderWith({"other.mp3"}, "other");
    settings().ReadTimeInPlayList = false;
    settings().AutoStartPlay = false;
    h.show();
    enum class Phase { FolderDelay, ReadInTheBackground, FirstRowsShown };
    for (Phase phase : {Phase::FolderDelay, Phase::ReadInTheBackground, Phase::FirstRowsShown}) {
        for (const char* action : {"LOAD", "APPEND"}) {
            SCOPED_TRACE(testing::Message() << action << ", phase " << int(phase));
            h.folderTimer().setInterval(0);
            show(other);
            entries().clear();  // and not modified
            if (phase == Phase::FolderDelay) h.folderTimer().setInterval(300);
            show(dir);
            if (phase == Phase::FolderDelay) {
                ASSERT_TRUE(h.folderTimer().isRunning());
            }
            if (phase == Phase::ReadInTheBackground) {
                ASSERT_TRUE(browser().listingArrives());
            }
            if (phase == Phase::FirstRowsShown) {
                holdAtTheFirstStep();
                browser().holdListing(false);  // the rest would come a step a turn of the loop
            }
            ASSERT_LT(files().count(), LargeCount);

            run(action);
            EXPECT_TRUE(h.dialogs.messages().isEmpty()) << h.dialogs.messages().join("\n").toStdString();
            EXPECT_EQ(entries().count(), LargeCount);
            EXPECT_FALSE(browser().listingArrives());
            expectListedAsAtOnce(dir);
            h.dialogs.asked.clear();
        }
    }
    entries().clear();  // nothing to save at the close
}

TEST_F(LargeFolderUi, ALargeLastFolderDoesNotHoldTheFirstShow) {
    const QString dir = largeFolder("last");
    settings().LastDir = dir;
    form().show();  // the first show goes to the last folder and returns
    EXPECT_EQ(h.ui().dirtree1->Directory(), dir);
    EXPECT_TRUE(browser().listingArrives());
    EXPECT_EQ(files().count(), 0);
    h.show();
    ASSERT_TRUE(allShown());
    expectListedAsAtOnce(dir);
}
}  // namespace
