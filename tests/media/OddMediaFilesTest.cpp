// Files that are not what their names promise, through the real device and the header
// reader: MP3 files whose first frame misstates their length, named pipes and devices,
// ID3 tags that declare more than any tag holds, a damaged AVI header.
#include "platform/Error.h"
#include "media/GstPlayerDevice.h"
#include "media/MediaHeaders.h"
#include "support/MediaFixtures.h"
#include "support/MediaWait.h"
#include "support/TestEnv.h"

#include <QElapsedTimer>
#include <QFile>
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using MediaFixtures::Kind;

namespace {
GstPlayerDevice::Options NullSink(bool lengthFromHeaders) {
    GstPlayerDevice::Options o;
    o.audioSink = "fakesink sync=true";
    o.lengthFromHeaders = lengthFromHeaders;
    return o;
}

void Open(GstPlayerDevice& device, const QString& path) {
    device.setFileName(path);
    device.setDeviceType(DeviceType::AutoSelect);
    device.open();
    device.setTimeFormatMs();
}

// An ID3v2.4 header declaring a tag body of `bytes` (a synch-safe size).
QByteArray Id3Header(quint32 bytes) {
    QByteArray h("ID3\x04\x00\x00", 6);
    for (int shift : {21, 14, 7, 0}) h += char((bytes >> shift) & 0x7F);
    return h;
}

// A sparse file: `head`, then zeros up to `size` bytes, none of them on the disk.
QString SparseFile(const QString& name, const QByteArray& head, qint64 size) {
    const QString path = TestEnv::makeTempDir("sparse") + "/" + name;
    TestEnv::writeFile(path, head);
    if (::truncate(QFile::encodeName(path).constData(), size) != 0) ADD_FAILURE() << "truncate";
    return path;
}
}  // namespace

TEST(OddMediaFiles, VbrMp3WithoutXingHeaderIsMeasuredAndPlayedAtItsTrueLength) {
    const QString path = TestEnv::makeTempDir("vbr") + "/vbr.mp3";
    MediaFixtures::write(Kind::Mp3VbrNoXing, path, 4.0);
    const int expected = MediaFixtures::expectedLengthMs(Kind::Mp3VbrNoXing, path, 4.0);
    ASSERT_NEAR(expected, 4000, 100);

    EXPECT_NEAR(HeaderLengthMs(path), expected, 50);
    GstPlayerDevice slave(NullSink(true));
    Open(slave, path);
    EXPECT_NEAR(slave.length(), expected, 50);

    GstPlayerDevice player(NullSink(false));
    Open(player, path);
    EXPECT_NEAR(player.length(), expected, 50);
    player.play();
    ASSERT_TRUE(waitUntil([&] { return player.mode() == DeviceMode::Stopped; }, 20000));
    EXPECT_NEAR(player.position(), expected, 100);
    EXPECT_NEAR(player.length(), expected, 100);
}

TEST(OddMediaFiles, LengthsOfCutAndJoinedMp3Files) {
    const QString dir = TestEnv::makeTempDir("mp3");
    const QString whole = dir + "/whole.mp3";
    MediaFixtures::write(Kind::Mp3Xing, whole, 4.0);
    const QByteArray bytes = TestEnv::readFile(whole);

    // Cut in half, its Xing header still promises all four seconds: what it holds counts
    // (the sound frames, without the silent header frame and the cut one: 2 frames, 52 ms).
    const QString cut = dir + "/cut.mp3";
    TestEnv::writeFile(cut, bytes.left(bytes.size() / 2));
    EXPECT_NEAR(HeaderLengthMs(cut), MediaFixtures::expectedLengthMs(Kind::Mp3Xing, cut, 2.0), 80);
    EXPECT_LT(HeaderLengthMs(cut), 2100);

    // Without a Xing header, every frame counts: a constant bit rate file, and a second file
    // joined behind the first.
    const QString plain = dir + "/plain.mp3";
    MediaFixtures::write(Kind::Mp3NoXing, plain, 2.0);
    const QString joined = dir + "/joined.mp3";
    TestEnv::writeFile(joined, TestEnv::readFile(plain) + TestEnv::readFile(plain));
    const int plainMs = MediaFixtures::expectedLengthMs(Kind::Mp3NoXing, plain, 2.0);
    EXPECT_NEAR(HeaderLengthMs(plain), plainMs, 50);
    EXPECT_NEAR(HeaderLengthMs(joined), 2 * plainMs, 50);
}

TEST(OddMediaFiles, NamedPipeWithAMediaNameIsNeitherMeasuredNorPlayedAndNothingBlocks) {
    const QString path = TestEnv::makeTempDir("fifo") + "/pipe.mp3";
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    EXPECT_EQ(HeaderLengthMs(path), -1);
    for (bool fromHeaders : {true, false}) {
        GstPlayerDevice device(NullSink(fromHeaders));
        try {
            Open(device, path);
            ADD_FAILURE() << "a named pipe was opened";
        } catch (const SonabelError& e) {
            EXPECT_TRUE(e.message().contains("is not a regular file")) << e.message().toStdString();
        }
        EXPECT_EQ(device.mode(), DeviceMode::NotReady);
    }
    // A device file too: /dev/zero would be read for ever.
    EXPECT_EQ(HeaderLengthMs("/dev/zero"), -1);
}

TEST(OddMediaFiles, GiantId3TagIsRefusedBeforeGStreamerReadsIt) {
    // 200 MB of tag declared, in a sparse file of 201 MB: nothing of it is on the disk.
    const QString path = SparseFile("giant-tag.mp3", Id3Header(200 * 1024 * 1024), 201 * 1024 * 1024);
    // Well under what reading the tag would take; left out under the sanitizers, which
    // reserve far more address space than this for themselves.
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
    rlimit before{};
    getrlimit(RLIMIT_DATA, &before);
    rlimit limit = before;
    limit.rlim_cur = 1024ull * 1024 * 1024;
    setrlimit(RLIMIT_DATA, &limit);
#endif
    EXPECT_EQ(HeaderLengthMs(path), -1);
    for (bool fromHeaders : {true, false}) {
        GstPlayerDevice device(NullSink(fromHeaders));
        try {
            Open(device, path);
            ADD_FAILURE() << "the giant tag was opened";
        } catch (const SonabelError& e) {
            EXPECT_TRUE(e.message().contains("ID3 tag")) << e.message().toStdString();
        }
    }
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
    setrlimit(RLIMIT_DATA, &before);
#endif
    // A tag that declares more than the file holds is refused the same way.
    const QString past = SparseFile("past-end.mp3", Id3Header(5000), 1000);
    GstPlayerDevice device(NullSink(false));
    EXPECT_THROW(Open(device, past), SonabelError);
}

TEST(OddMediaFiles, PreallocatedDownloadIsMeasuredFromItsFirstBytesOnly) {
    // An ID3 header, then 3 GiB of zeros (sparse): no frame where the sound should start.
    const QString path = SparseFile("download.mp3", Id3Header(100) + QByteArray(100, 0), 3ll << 30);
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(HeaderLengthMs(path), -1);
    // Reading 3 GiB of zeros takes far longer than the bounded look after the tag.
    EXPECT_LT(clock.elapsed(), 20000);
}

TEST(OddMediaFiles, DamagedAviHeaderFailsWellBeforeTheWaitsLimit) {
    // A hdrl list that declares 4 GiB in an 88-byte file: the demuxer stops at once, and
    // decodebin may keep its error to itself.
    QByteArray avi("RIFF\xFF\xFF\xFF\xFF" "AVI LIST\xF0\xFF\xFF\xFF" "hdrlavih\x38\x00\x00\x00", 28);
    for (int i = 0; i < 56; ++i) avi += char((i * 37 + 11) & 0xFF);
    const QString path = TestEnv::makeTempDir("avi") + "/damaged.avi";
    TestEnv::writeFile(path, avi);
    // The lost error is a race: tried often, on a player and a measuring device in turn, as
    // starting an entry and loading a folder open it.
    GstPlayerDevice player(NullSink(false)), slave(NullSink(true));
    const QString sound = MediaFixtures::cached(Kind::Wav, TestEnv::home() + "/media", 0.5);
    for (int attempt = 0; attempt < 12; ++attempt) {
        GstPlayerDevice& device = attempt % 2 ? slave : player;
        Open(device, sound);  // a file that plays, as before the damaged one in a folder
        device.close();
        QElapsedTimer clock;
        clock.start();
        EXPECT_THROW(Open(device, path), SonabelError);
        EXPECT_LT(clock.elapsed(), GstPlayerDevice::SyncWaitMs / 2) << "attempt " << attempt;
        EXPECT_EQ(device.mode(), DeviceMode::NotReady);
    }
}

TEST(OddMediaFiles, SeekWhilePausedKeepsThePause) {
    GstPlayerDevice device(NullSink(false));
    Open(device, MediaFixtures::cached(Kind::Mp3Xing, TestEnv::home() + "/media", 3.0));
    device.play();
    ASSERT_TRUE(waitUntil([&] { return device.position() >= 200; }));
    device.pause();
    device.seek(1500);
    EXPECT_EQ(device.mode(), DeviceMode::Paused);
    EXPECT_NEAR(device.position(), 1500, 60);
    QTest::qWait(200);
    EXPECT_NEAR(device.position(), 1500, 60);
    device.pause();  // resumes from the new place
    EXPECT_EQ(device.mode(), DeviceMode::Playing);
    ASSERT_TRUE(waitUntil([&] { return device.position() >= 1700; }));
}
