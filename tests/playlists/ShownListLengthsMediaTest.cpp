// Entries that a close or a switch saved with length 0, before their lengths were in, are
// measured when their list is shown again with "Read Time in PlayList" on: at start-up, at a
// switch in the library and at "Reread play list tree", for a list read at once and for a
// large one read on a worker. The list is marked modified only when a length was learned, and
// a switch away before the measurement ends loses nothing and marks no other list.
#include "LibraryFixture.h"
#include "media/GstPlayerDevice.h"
#include "support/MediaFixtures.h"
#include "support/MediaWait.h"

#include "core/UserSettings.h"
#include "platform/Error.h"
#include "playlists/TimeFormat.h"
#include "playlists/TrackInfo.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>

using MediaFixtures::Kind;

namespace {

PlayerDeviceOptions measuringOptions() {  // as the program makes its slave device
    PlayerDeviceOptions o;
    o.audioSink = "fakesink";
    o.lengthFromHeaders = true;
    return o;
}

PlayerDeviceOptions playingOptions() {
    PlayerDeviceOptions o;
    o.audioSink = "fakesink sync=true";
    return o;
}

class ShownListLengths : public LibraryUi {
protected:
    void SetUp() override {
        LibraryUi::SetUp();
        media = TestEnv::makeTempDir("media") + "/";
        mp3 = media + "one.mp3";
        clip = media + "clip.avi";
        broken = media + "broken.mp3";
        missing = media + "gone.mp3";
        MediaFixtures::write(Kind::Mp3Xing, mp3, 1.0);
        MediaFixtures::write(Kind::Avi, clip, 1.0);  // no header length: the device's
        TestEnv::writeFile(broken, "not really sound");
        GstPlayerDevice probe(measuringOptions());
        UserSettings measuring;
        measuring.ReadTimeInPlayList = true;
        mp3Ms = ProbeLength(probe, measuring, mp3);
        clipMs = ProbeLength(probe, measuring, clip);
        ASSERT_GT(mp3Ms, 900);
        ASSERT_GT(clipMs, 900);
    }
    void TearDown() override {
        LibraryUi::TearDown();
        QFile::remove(settingsFile());  // the next test starts with the defaults
    }

    static QString settingsFile() { return TestEnv::home() + "/.config/Kestrane/Sonabel.conf"; }
    /// Starts the program with real devices and "Read Time in PlayList" as `readTime` in its
    /// settings file, and shows the window.
    void startMeasuring(bool readTime) {
        h.reset();
        TestEnv::writeFile(settingsFile(), QByteArray("[Main]\nAutoStartPlay=0\nReadTimeInPlayList=") +
                                               (readTime ? "1" : "0") + "\n");
        h = std::make_unique<MainWindowHarness>(&mplayer, &slave);
        ASSERT_EQ(h->settings().ReadTimeInPlayList, readTime);
        h->show();
    }
    static PlayListEntry at(const QString& path, int ms, const QString& description) {
        PlayListEntry e;
        e.Path = path;
        e.Description = description;
        e.LengthMs = ms;
        return e;
    }
    /// The reads shown, then the lengths measured (the measurement starts in a later turn).
    void measured() {
        ASSERT_TRUE(waitUntil([&] { return !library().readsPending(); }, 20000));
        QCoreApplication::processEvents();
        ASSERT_TRUE(waitUntil([&] { return !h->currentPlayList()->lengths().busy(); }, 60000));
    }
    std::vector<int> lengths() {
        std::vector<int> out;
        for (const PlayListEntry& e : entries().entries()) out.push_back(e.LengthMs);
        return out;
    }
    static std::vector<int> lengthsOf(const std::vector<PlayListEntry>& list) {
        std::vector<int> out;
        for (const PlayListEntry& e : list) out.push_back(e.LengthMs);
        return out;
    }

    GstPlayerDevice mplayer{playingOptions()};
    GstPlayerDevice slave{measuringOptions()};
    QString media, mp3, clip, broken, missing;
    int mp3Ms = 0, clipMs = 0;
};

}  // namespace

// Every way a list is shown measures what it holds with length 0; what is known stays, a file
// that cannot be measured (damaged, gone) stays 0; the list is marked and its file gets the
// lengths at the close.
TEST_F(ShownListLengths, AListShownMeasuresItsUnknownLengthsAndSavesThemAtTheClose) {
    enum How { StartUp, Switch, Reread };
    struct Case {
        const char* name;
        How how;
        bool large;  // larger than is read at once: read on a worker
    };
    const Case cases[] = {
        {"start-up, small root list", StartUp, false}, {"start-up, large root list", StartUp, true},
        {"switch, small list", Switch, false},         {"switch, large list", Switch, true},
        {"reread play list tree", Reread, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        h.reset();
        QDir(lib).removeRecursively();
        std::vector<PlayListEntry> list = {at(mp3, 0, "one"), at(clip, 0, "clip"),
                                           at(mp3, 7000, "known"), at(broken, 0, "broken"),
                                           at(missing, 0, "gone")};
        std::vector<int> expected = {mp3Ms, clipMs, 7000, 0, 0};
        if (c.large)
            for (int i = 0; i < 1000; ++i) {
                list.push_back(at(mp3, 0, QStringLiteral("Copy %1 of the one track, at length").arg(i)));
                expected.push_back(mp3Ms);
            }
        const QString rel = c.how == Switch ? "a" : "";
        writeList(rel, "Saved early", list);
        const QString file = PlayListFileOfFolder(lib + rel);
        ASSERT_EQ(QFileInfo(file).size() > Library::LargeListBytes, c.large);
        if (c.how == Switch) writeList("", "Root", {at(mp3, 7000, "root")});

        startMeasuring(c.how != Reread);
        if (c.how == Switch) {
            measured();
            ASSERT_FALSE(h->currentPlayList()->model().modified()) << "the root's lengths are all known";
            selectAndSettle("a");
        }
        if (c.how == Reread) {
            measured();
            EXPECT_EQ(lengths(), lengthsOf(list)) << "nothing is measured with the setting off";
            EXPECT_FALSE(h->currentPlayList()->model().modified());
            h->settings().ReadTimeInPlayList = true;
            h->actions().run("Rereadplaylisttree1");
        }
        measured();
        ASSERT_EQ(h->state().PlayListFile, file);
        EXPECT_EQ(lengths(), expected);
        EXPECT_EQ(entries().entry(4).Image, int(ImageNotFound));
        int total = 0;
        for (int ms : expected) total += ms;
        EXPECT_EQ(entries().totalPlayTimeMs(), total);
        EXPECT_EQ(h->ui().pnTotalPlayTime->text(), FormatTotalPlayTime(total));
        EXPECT_TRUE(h->currentPlayList()->model().modified());

        EXPECT_TRUE(f().close());
        const PlayListFileContent saved = ReadPlayListFile(file);
        EXPECT_EQ(lengthsOf(saved.Entries), expected);
        EXPECT_EQ(saved.Title, "Saved early");
        EXPECT_TRUE(h->dialogs.messages().isEmpty()) << h->dialogs.messages().join("|").toStdString();
    }
}

// A list whose unknown lengths cannot be learned (a damaged file, a file gone) is measured and
// stays unmodified: nothing is written at the close.
TEST_F(ShownListLengths, AListWithNothingToLearnStaysUnmodified) {
    writeList("", "Nothing new", {at(broken, 0, "broken"), at(missing, 0, "gone"), at(mp3, 7000, "known")});
    const QByteArray before = TestEnv::readFile(lib + ".Play");
    startMeasuring(true);
    measured();
    EXPECT_EQ(lengths(), (std::vector<int>{0, 0, 7000}));
    EXPECT_FALSE(h->currentPlayList()->model().modified());
    EXPECT_TRUE(f().close());
    EXPECT_EQ(TestEnv::readFile(lib + ".Play"), before);
}

// A switch away while the list's lengths come in saves what came (every entry kept), and
// nothing measured for it reaches the list switched to, read at once or on a worker, or marks
// it; shown again, the list's remaining lengths are measured.
TEST_F(ShownListLengths, ASwitchAwayWhileMeasuringLosesNothingAndMarksNoOtherList) {
    constexpr int Copies = 20000;
    constexpr int Clips = 20;  // measured on the device, one a turn: the measurement lasts
    std::vector<PlayListEntry> a;
    for (int i = 0; i < Copies; ++i) a.push_back(at(mp3, 0, QStringLiteral("one %1").arg(i)));
    for (int i = 0; i < Clips; ++i) a.push_back(at(clip, 0, QStringLiteral("clip %1").arg(i)));
    std::vector<int> all(Copies, mp3Ms);
    all.insert(all.end(), Clips, clipMs);

    for (const bool largeB : {false, true}) {
        SCOPED_TRACE(largeB ? "to a large list" : "to a small list");
        h.reset();
        QDir(lib).removeRecursively();
        writeList("a", "A", a);
        std::vector<PlayListEntry> b = {at(mp3, 5000, "one as B knows it"), at(broken, 0, "broken")};
        if (largeB)
            for (int i = 0; i < 1000; ++i)
                b.push_back(at(mp3, 5000, QStringLiteral("Copy %1 of the one track, as B knows it").arg(i)));
        writeList("b", "B", b);
        ASSERT_EQ(QFileInfo(lib + "b/.Play").size() > Library::LargeListBytes, largeB);
        const QByteArray bBefore = TestEnv::readFile(lib + "b/.Play");
        startMeasuring(true);
        measured();

        selectAndSettle("a");
        ASSERT_TRUE(waitUntil([&] { return h->currentPlayList()->lengths().done() > 0; }, 20000));
        ASSERT_TRUE(h->currentPlayList()->lengths().busy()) << "the measurement ended before the switch";
        EXPECT_TRUE(h->currentPlayList()->model().modified());
        selectAndSettle("b");
        ASSERT_TRUE(waitUntil([&] { return h->currentPlayList()->lengths().workersIdle(); }, 60000));
        measured();
        QTest::qWait(100);  // the old list's results, were they not dropped

        ASSERT_EQ(h->state().PlayListFile, lib + "b/.Play");
        EXPECT_EQ(lengths(), lengthsOf(b));
        EXPECT_FALSE(h->currentPlayList()->model().modified());
        const PlayListFileContent savedA = ReadPlayListFile(lib + "a/.Play");
        ASSERT_EQ(savedA.Entries.size(), a.size());
        int learned = 0;
        for (size_t i = 0; i < a.size(); ++i) {
            ASSERT_EQ(savedA.Entries[i].Path, a[i].Path);
            ASSERT_EQ(savedA.Entries[i].Description, a[i].Description);
            const int ms = savedA.Entries[i].LengthMs;
            ASSERT_TRUE(ms == 0 || ms == all[i]) << i << ": " << ms;
            learned += ms != 0;
        }
        EXPECT_GT(learned, 0);
        EXPECT_LT(learned, int(a.size()));

        // Shown again: the rest is measured.
        selectAndSettle("a");
        measured();
        EXPECT_EQ(lengths(), all);
        EXPECT_TRUE(h->currentPlayList()->model().modified());
        EXPECT_TRUE(f().close());
        EXPECT_EQ(lengthsOf(ReadPlayListFile(lib + "a/.Play").Entries), all);
        EXPECT_EQ(TestEnv::readFile(lib + "b/.Play"), bBefore);
        EXPECT_TRUE(h->dialogs.messages().isEmpty()) << h->dialogs.messages().join("|").toStdString();
    }
}
