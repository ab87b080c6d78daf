// A 52-byte WAV file whose one chunk declares 0xFFFFFFF8 bytes, in the real window with the
// real devices: a double-click on it returns and the window answers, "Load playlist" measures
// it in the background and the close that follows saves the list and ends.
#include "media/GstPlayerDevice.h"
#include "support/MainWindowHarness.h"
#include "support/MediaFixtures.h"
#include "support/MediaWait.h"
#include "support/TestEnv.h"

#include "browser/FileBrowser.h"
#include "browser/FileListModel.h"
#include "frame/MainWindow.h"
#include "widgets/DirTree.h"
#include "playlists/CurrentPlayList.h"
#include "playlists/PlayListFile.h"

#include <QItemSelectionModel>
#include <QTimer>
#include <QTreeView>
#include <QtEndian>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

using MediaFixtures::Kind;

namespace {
// Ends the test program with a message when a step does not come back within its time: a
// window that stands still would otherwise hang the test until CTest kills it, unexplained.
class Watchdog {
public:
    Watchdog(const char* step, int seconds) : thread_([this, step, seconds] {
        std::unique_lock lock(mutex_);
        if (!done_.wait_for(lock, std::chrono::seconds(seconds), [this] { return finished_; })) {
            std::fprintf(stderr, "FAILED: %s did not come back within %d s: the window stands still\n",
                         step, seconds);
            std::fflush(stderr);
            std::_Exit(1);
        }
    }) {}
    ~Watchdog() {
        {
            std::lock_guard lock(mutex_);
            finished_ = true;
        }
        done_.notify_one();
        thread_.join();
    }

private:
    std::mutex mutex_;
    std::condition_variable done_;
    bool finished_ = false;
    std::thread thread_;
};

// RIFF, size 36, WAVE, a "fmt " chunk, then a chunk of 0xFFFFFFF8 bytes and 8 bytes more.
QByteArray LyingWave() {
    QByteArray b("RIFF\x24\x00\x00\x00WAVEfmt \x10\x00\x00\x00\x01\x00\x02\x00", 24);
    char le[4];
    for (quint32 v : {44100u, 176400u}) {
        qToLittleEndian(v, le);
        b.append(le, 4);
    }
    b += QByteArray("\x04\x00\x10\x00" "LIST\xF8\xFF\xFF\xFF", 12) + QByteArray(8, 0);
    return b;
}

PlayerDeviceOptions Sink(const char* sink, bool lengthFromHeaders) {
    PlayerDeviceOptions o;
    o.audioSink = sink;
    o.lengthFromHeaders = lengthFromHeaders;
    return o;
}

struct Window {
    GstPlayerDevice mplayer{Sink("fakesink sync=true", false)};
    GstPlayerDevice slave{Sink("fakesink", true)};  // as the program makes its measuring device
    MainWindowHarness h{&mplayer, &slave};
    MainWindow& f = h.form();
    CurrentPlayList& current = *h.currentPlayList();

    explicit Window(const QString& dir) {
        current.model().clear();  // and not modified
        h.settings().ReadTimeInPlayList = true;
        h.settings().AutoStartPlay = false;
        h.folderTimer().setInterval(0);
        h.ui().dirtree1->setDirectory(dir);
    }
    int rowOf(const QString& name) {
        for (int i = 0; i < h.fileList()->count(); ++i)
            if (h.fileList()->row(i).FileName == name) return i;
        ADD_FAILURE() << "no row " << name.toStdString();
        return 0;
    }
    // Selects the row of `name` and double-clicks it, as the user does.
    void doubleClick(const QString& name) {
        const QModelIndex index = h.fileList()->index(rowOf(name), 0);
        h.ui().ListView1->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect |
                                                            QItemSelectionModel::Rows);
        h.ui().ListView1->doubleClicked(index);
    }
    // Whether a timer of the event loop still fires: the window answers.
    bool answers() {
        bool fired = false;
        QTimer::singleShot(0, &f, [&] { fired = true; });
        return waitUntil([&] { return fired; }, 5000);
    }
};

QString FolderWithLyingWave() {
    const QString dir = TestEnv::makeTempDir("lying") + "/";
    TestEnv::writeFile(dir + "lying.wav", LyingWave());
    MediaFixtures::write(Kind::Wav, dir + "sound.wav", 1.0);
    return dir;
}
}  // namespace

TEST(LyingWaveWindow, ADoubleClickOnItReturnsAndTheWindowAnswers) {
    const QString dir = FolderWithLyingWave();
    Window w(dir);
    ASSERT_EQ(TestEnv::readFile(dir + "lying.wav").size(), 52);
    {
        Watchdog dog("the double-click on lying.wav", 60);
        w.doubleClick("lying.wav");
        EXPECT_TRUE(w.answers());
    }
    ASSERT_EQ(w.current.model().count(), 1) << w.h.dialogs.messages().join('|').toStdString();
    EXPECT_EQ(w.current.model().entry(0).Path, dir + "lying.wav");
    EXPECT_EQ(w.current.model().entry(0).LengthMs, 0);
    // The next file plays as ever.
    w.doubleClick("sound.wav");
    EXPECT_TRUE(waitUntil([&] { return w.mplayer.mode() == DeviceMode::Playing; }, 10000));
    EXPECT_EQ(w.mplayer.fileName(), dir + "sound.wav");
    EXPECT_NEAR(w.mplayer.length(), 1000, 20);
}

TEST(LyingWaveWindow, LoadPlaylistMeasuresItAndTheCloseThenSavesAndEnds) {
    const QString dir = FolderWithLyingWave();
    Window w(dir);
    Watchdog dog("\"Load playlist\" and the close", 90);
    w.h.actions().run("LOAD");
    ASSERT_EQ(w.current.model().count(), 2);
    EXPECT_TRUE(waitUntil([&] { return !w.current.lengths().busy(); }, 30000)) << "still measuring";
    EXPECT_TRUE(w.answers());
    EXPECT_TRUE(w.f.close());
    EXPECT_TRUE(w.current.lengths().workersIdle());

    const PlayListFileContent saved = ReadPlayListFile(w.h.state().PlayListFile);
    ASSERT_EQ(saved.Entries.size(), 2u);
    EXPECT_EQ(saved.Entries[0].Path, dir + "lying.wav");
    EXPECT_EQ(saved.Entries[0].LengthMs, 0);
    EXPECT_EQ(saved.Entries[1].Path, dir + "sound.wav");
    EXPECT_NEAR(saved.Entries[1].LengthMs, 1000, 20);
}
