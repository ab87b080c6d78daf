// Lengths measured in the background on real files: the same result as measuring each file in
// turn on the slave device, nothing of a list that was switched away, a consistent list saved
// when the window closes while measuring.
#include "media/GstPlayerDevice.h"
#include "support/MainWindowHarness.h"
#include "support/MediaFixtures.h"
#include "support/MediaWait.h"
#include "support/TestEnv.h"

#include "browser/FileBrowser.h"
#include "browser/FileListModel.h"
#include "core/UserSettings.h"
#include "frame/MainWindow.h"
#include "widgets/DirTree.h"
#include "platform/Error.h"
#include "playlists/CurrentPlayList.h"
#include "playlists/PlayListFile.h"
#include "playlists/TimeFormat.h"
#include "playlists/TrackInfo.h"

#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <gtest/gtest.h>

#include <unistd.h>

using MediaFixtures::Kind;

namespace {
// `count` names for one file (hard links: a large folder at no cost), "copy 00001.mp3" ...
void linkCopies(const QString& file, const QString& dir, int count) {
    // dir must end in a slash, and hard links need it on the same file system as file. The number
    // is padded to five digits, so names sort in numeric order up to 99999. A failed ASSERT leaves
    // this function but not the calling test.
    const QByteArray from = QFile::encodeName(file);
    for (int i = 0; i < count; ++i) {
        const QString name = dir + QStringLiteral("copy %1.mp3").arg(i, 5, 10, QChar('0'));
        ASSERT_EQ(::link(from.constData(), QFile::encodeName(name).constData()), 0) << qPrintable(name);
    }
}

PlayerDeviceOptions measuringOptions() {  // as the program makes its slave device
    PlayerDeviceOptions o;
    o.audioSink = "fakesink";
    o.lengthFromHeaders = true;
    return o;
}

struct MeasuringWindow {
    GstPlayerDevice mplayer{PlayerDeviceOptions{"fakesink sync=true"}};
    GstPlayerDevice slave{measuringOptions()};
    MainWindowHarness h{&mplayer, &slave};
    MainWindow& f = h.form();
    CurrentPlayList& current = *h.currentPlayList();

    explicit MeasuringWindow(const QString& dir) {
        current.model().clear();
        h.settings().ReadTimeInPlayList = true;
        h.settings().AutoStartPlay = false;
        h.folderTimer().setInterval(0);
        h.ui().dirtree1->setDirectory(dir);
        // A large folder is read in the background and its rows arrive in steps.
        EXPECT_TRUE(waitUntil([&] { return !h.fileBrowser()->listingArrives(); }, 60000));
    }
    bool measured() {
        return waitUntil([&] { return !current.lengths().busy(); }, 60000);
    }
};
}  // namespace

TEST(BackgroundLengths, LoadGivesTheEntriesLengthsTotalAndSavedFileOfMeasuringEachInTurn) {
    const QString dir = TestEnv::makeTempDir("many") + "/";
    const QString media = TestEnv::makeTempDir("one") + "/";
    MediaFixtures::write(Kind::Mp3Xing, media + "one.mp3", 1.0);
    linkCopies(media + "one.mp3", dir, 3 * 256 + 5);  // several batches, and progress shown
    MediaFixtures::write(Kind::Mp3NoXing, dir + "b no xing.mp3", 2.0);
    MediaFixtures::write(Kind::Wav, dir + "c wave.wav", 1.5);
    MediaFixtures::write(Kind::Mp2, dir + "d layer 2.mp2", 1.0);
    MediaFixtures::write(Kind::Avi, dir + "e clip.avi", 1.0);  // no header length: the device
    TestEnv::writeFile(dir + "f broken.mp3", "not really sound");
    TestEnv::writeFile(dir + "cover.jpg", "not media");
    MeasuringWindow w(dir);

    w.h.actions().run("LOAD");
    const PlayListModel& m = w.current.model();
    const int files = w.h.fileList()->count() - 1;  // all but the picture, at once
    ASSERT_EQ(m.count(), files);
    EXPECT_TRUE(w.h.currentPlayList()->model().modified());
    EXPECT_TRUE(w.current.lengths().busy());
    EXPECT_TRUE(w.h.ui().pnTotalPlayTime->text().startsWith("Reading lengths: "))
        << qPrintable(w.h.ui().pnTotalPlayTime->text());
    ASSERT_TRUE(w.measured());

    // Each file measured in turn on a device of its own, in the file list's order.
    GstPlayerDevice inTurn(measuringOptions());
    std::vector<PlayListEntry> expected;
    int total = 0;
    for (const FileListRow& row : w.h.fileList()->rows()) {
        if (row.FileName == "cover.jpg") continue;
        PlayListEntry e;
        e.Description = row.FileName;
        e.Path = row.FullPath;
        try {
            e.LengthMs = ProbeLength(inTurn, w.h.settings(), row.FullPath);
        } catch (const SonabelError&) {
        }
        total += e.LengthMs;
        expected.push_back(e);
    }
    ASSERT_EQ(int(expected.size()), m.count());
    for (int r = 0; r < m.count(); ++r) {
        SCOPED_TRACE(qPrintable(expected[size_t(r)].Path));
        EXPECT_EQ(m.entry(r).Description, expected[size_t(r)].Description);
        EXPECT_EQ(m.entry(r).Path, expected[size_t(r)].Path);
        EXPECT_EQ(m.entry(r).LengthMs, expected[size_t(r)].LengthMs);
        EXPECT_EQ(m.data(m.index(r, PlayListModel::ColumnTime)).toString(),
                  FormatEntryTime(expected[size_t(r)].LengthMs));
        EXPECT_EQ(m.entry(r).Image, int(ImageOrdinary));
    }
    EXPECT_GT(m.entry(0).LengthMs, 900);
    EXPECT_EQ(m.totalPlayTimeMs(), total);
    EXPECT_EQ(w.h.ui().pnTotalPlayTime->text(), FormatTotalPlayTime(total));
    EXPECT_TRUE(w.h.currentPlayList()->model().modified());

    const QString expectedFile = TestEnv::makeTempDir("expected") + "/.Play";
    WritePlayListFile(expectedFile, w.h.state().PlayListTitle, expected);
    w.current.SavePlayListIfModified();
    EXPECT_EQ(TestEnv::readFile(w.h.state().PlayListFile), TestEnv::readFile(expectedFile));
    EXPECT_TRUE(w.h.dialogs.asked.empty());
}

TEST(BackgroundLengths, AListSwitchedWhileMeasuringGetsNoneOfTheOldListsLengths) {
    const QString dir = TestEnv::makeTempDir("many") + "/";
    const QString media = TestEnv::makeTempDir("one") + "/";
    MediaFixtures::write(Kind::Mp3Xing, media + "one.mp3", 1.0);
    linkCopies(media + "one.mp3", dir, 4000);
    MediaFixtures::write(Kind::Midi, dir + "tune.mid", 1.0);
    // The list switched to holds the same files with lengths of its own (all known: a list
    // shown measures only its entries of length 0).
    const QString other = TestEnv::makeTempDir("other") + "/.Play";
    TestEnv::writeFile(other, "[Main]\nTitle=Other\nCount=2\n[Items]\n0=" +
                                  QFile::encodeName(dir + "copy 00000.mp3") + "\n1=" +
                                  QFile::encodeName(dir + "tune.mid") +
                                  "\n[Time]\n0=7000\n1=5000\n[Descr]\n0=First\n1=Tune\n");
    MeasuringWindow w(dir);

    w.h.actions().run("LOAD");
    ASSERT_TRUE(w.current.lengths().busy());
    w.current.LoadPlayListFile(other);  // no turn of the event loop in between
    EXPECT_FALSE(w.current.lengths().busy());
    ASSERT_TRUE(waitUntil([&] { return w.current.lengths().workersIdle(); }, 60000));
    QCoreApplication::processEvents();  // what the workers posted before they ended

    const PlayListModel& m = w.current.model();
    ASSERT_EQ(m.count(), 2);
    EXPECT_EQ(m.entry(0).LengthMs, 7000);
    EXPECT_EQ(m.entry(1).LengthMs, 5000);
    EXPECT_EQ(m.totalPlayTimeMs(), 12000);
    EXPECT_EQ(w.h.ui().pnTotalPlayTime->text(), FormatTotalPlayTime(12000));
    EXPECT_FALSE(w.h.currentPlayList()->model().modified());

    // A new measurement after the switch runs as ever.
    w.h.actions().run("APPEND");
    ASSERT_TRUE(w.measured());
    EXPECT_EQ(m.count(), 2 + 4001);
    EXPECT_EQ(m.entry(2).LengthMs, m.entry(3).LengthMs);
    EXPECT_GT(m.entry(2).LengthMs, 900);
}

TEST(BackgroundLengths, ClosingWhileMeasuringSavesEveryEntryWithItsLengthOrZero) {
    const QString dir = TestEnv::makeTempDir("many") + "/";
    const QString media = TestEnv::makeTempDir("one") + "/";
    MediaFixtures::write(Kind::Mp3Xing, media + "one.mp3", 1.0);
    linkCopies(media + "one.mp3", dir, 20000);
    MediaFixtures::write(Kind::Midi, dir + "tune.mid", 1.0);
    int length = 0;
    {
        GstPlayerDevice probe(measuringOptions());
        UserSettings measuring;
        measuring.ReadTimeInPlayList = true;
        length = ProbeLength(probe, measuring, media + "one.mp3");
    }
    ASSERT_GT(length, 900);
    MeasuringWindow w(dir);

    w.h.actions().run("LOAD");
    ASSERT_TRUE(w.current.lengths().busy());
    EXPECT_TRUE(w.f.close());
    EXPECT_FALSE(w.current.lengths().busy());
    EXPECT_FALSE(w.h.currentPlayList()->model().modified());

    const PlayListFileContent saved = ReadPlayListFile(w.h.state().PlayListFile);
    ASSERT_EQ(saved.Entries.size(), 20001u);
    std::int64_t sum = 0;
    for (size_t i = 0; i < saved.Entries.size(); ++i) {
        const PlayListEntry& e = saved.Entries[i];
        const PlayListEntry& shown = w.current.model().entry(int(i));
        ASSERT_EQ(e.Path, shown.Path);
        ASSERT_EQ(e.LengthMs, shown.LengthMs);
        if (e.Path.endsWith(".mp3")) {
            ASSERT_TRUE(e.LengthMs == 0 || e.LengthMs == length) << e.LengthMs;
        }
        sum += e.LengthMs;
    }
    EXPECT_EQ(sum, w.current.model().totalPlayTimeMs());
    // Nothing measured after the close reaches the list.
    ASSERT_TRUE(waitUntil([&] { return w.current.lengths().workersIdle(); }, 60000));
    QCoreApplication::processEvents();
    std::int64_t after = 0;
    for (const PlayListEntry& e : w.current.model().entries()) after += e.LengthMs;
    EXPECT_EQ(after, sum);
}
