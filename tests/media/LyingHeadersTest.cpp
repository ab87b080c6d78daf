// Files whose headers lie about their size, through the header reader and the real device:
// chunk sizes that would wrap a 32-bit walk, counts whose length does not fit an int, millions
// of empty chunks, boxes or tag items; and an AAC file in MP4 whose iTunSMPB item gives its
// one declared length.
#include "media/GstPlayerDevice.h"
#include "support/ByteFields.h"
#include "media/MediaHeaders.h"
#include "media/MediaTagReader.h"
#include "support/MediaFixtures.h"
#include "support/TestEnv.h"

#include <QFile>
#include <QtEndian>
#include <gtest/gtest.h>

#include <taglib/mp4file.h>
#include <taglib/mp4tag.h>

#include <chrono>
#include <future>
#include <optional>
#include <thread>

#include <sys/resource.h>

using MediaFixtures::Kind;

namespace {

// A RIFF WAVE file: 16-bit stereo PCM at 44.1 kHz (byte rate `byteRate`), then `rest`.
QByteArray Wave(const QByteArray& rest, quint32 byteRate = 176400) {
    QByteArray fmt = "fmt " + Le32(16) + QByteArray("\x01\x00\x02\x00", 4) + Le32(44100) + Le32(byteRate) +
                     QByteArray("\x04\x00\x10\x00", 4);
    const QByteArray body = "WAVE" + fmt + rest;
    return "RIFF" + Le32(quint32(body.size())) + body;
}

// HeaderLengthMs on another thread: nullopt when it has not answered within `seconds` (a walk
// that stands still is left behind, spinning, until the test program ends).
std::optional<int> LengthWithin(const QString& path, int seconds = 20) {
    auto answer = std::make_shared<std::promise<int>>();
    std::future<int> future = answer->get_future();
    std::thread([answer, path] { answer->set_value(HeaderLengthMs(path)); }).detach();
    if (future.wait_for(std::chrono::seconds(seconds)) != std::future_status::ready) return std::nullopt;
    return future.get();
}

QString Write(const QString& name, const QByteArray& bytes) {
    const QString path = TestEnv::makeTempDir("lying") + "/" + name;
    TestEnv::writeFile(path, bytes);
    return path;
}

long PeakKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

GstPlayerDevice::Options NullSink(bool lengthFromHeaders) {
    GstPlayerDevice::Options o;
    o.audioSink = "fakesink sync=true";
    o.lengthFromHeaders = lengthFromHeaders;
    return o;
}

int OpenedLength(GstPlayerDevice& device, const QString& path) {
    device.setFileName(path);
    device.setDeviceType(DeviceType::AutoSelect);
    device.open();
    device.setTimeFormatMs();
    const int ms = device.length();
    device.close();
    return ms;
}
}  // namespace

TEST(LyingHeaders, AWaveChunkSizeNear4GiBEndsTheWalkInsteadOfStandingStill) {
    // 0xFFFFFFF8 steps a 32-bit walk by exactly 2^32, back onto itself; the sizes above it
    // creep a byte or two at a time.
    for (quint32 size = 0xFFFFFFF8u; size != 0; ++size) {
        SCOPED_TRACE(size);
        const QByteArray bytes = Wave("LIST" + Le32(size) + QByteArray(8, 0));
        const QString path = Write("lying.wav", bytes);
        if (size == 0xFFFFFFF8u) {
            ASSERT_EQ(bytes.size(), 52);  // as found among users' files
        }
        const std::optional<int> ms = LengthWithin(path);
        ASSERT_TRUE(ms.has_value()) << "the header reader did not return";
        EXPECT_EQ(*ms, -1);  // no data chunk: the device's own query decides
    }
    // The same chunk with a data chunk behind it that the file holds.
    const QString beyond = Write("beyond.wav", Wave("LIST" + Le32(8) + QByteArray(8, 0) + "data" +
                                                     Le32(176400) + QByteArray(176400, 0)));
    EXPECT_EQ(LengthWithin(beyond), 1000);
}

TEST(LyingHeaders, CountsWhoseLengthDoesNotFitAnIntGiveNoLength) {
    // WAV: 3 MB of data at 1 byte a second is 3,000,000,000 ms, past an int.
    const QString dir = TestEnv::makeTempDir("counts") + "/";
    for (const auto& [byteRate, expected] : {std::pair{1u, -1}, std::pair{1000u, 3000000}}) {
        const QString path = dir + QString::number(byteRate) + ".wav";
        TestEnv::writeFile(path, Wave("data" + Le32(3000000) + QByteArray(3000000, 0), byteRate));
        EXPECT_EQ(HeaderLengthMs(path), expected) << "byte rate " << byteRate;
    }

    // MP3: a Xing header whose frame count promises 4,294,967,295 frames (about 3.6 years).
    const QString mp3 = dir + "xing.mp3";
    MediaFixtures::write(Kind::Mp3Xing, mp3, 1.0);
    QByteArray bytes = TestEnv::readFile(mp3);
    qsizetype xing = bytes.indexOf("Xing");
    if (xing < 0) xing = bytes.indexOf("Info");
    ASSERT_GT(xing, 0);
    const int trueLength = HeaderLengthMs(mp3);
    ASSERT_GT(trueLength, 900);
    for (const auto& [frames, expected] : {std::pair{0xFFFFFFFFu, -1}, std::pair{1000000u, 26122448}}) {
        QByteArray lying = bytes;
        lying.replace(xing + 4, 8, Be32(1) + Be32(frames));  // the frame count alone
        const QString path = dir + QString::number(frames) + ".mp3";
        TestEnv::writeFile(path, lying);
        EXPECT_EQ(HeaderLengthMs(path), expected) << frames << " frames";
    }
}

TEST(LyingHeaders, FilesOfMillionsOfEmptyChunksAreMeasuredAndTaggedInBoundedMemory) {
    // AIFF: COMM and a second of sound, then five million empty chunks: 40 MB.
    QByteArray comm = "COMM" + Be32(18) + QByteArray("\x00\x02", 2) + Be32(44100) + QByteArray("\x00\x10", 2) +
                      QByteArray("\x40\x0E\xAC\x44\x00\x00\x00\x00\x00\x00", 10);  // 44100.0
    const QByteArray sound = "SSND" + Be32(8 + 176400) + QByteArray(8 + 176400, 0);
    const auto fiveMillion = [](const QByteArray& chunk) {  // empty chunks of 8 bytes
        QByteArray chunks;
        chunks.reserve(5000000 * 8);
        for (int i = 0; i < 5000000; ++i) chunks += chunk;
        return chunks;
    };
    const auto aiff = [](const QByteArray& chunks) {
        return "FORM" + Be32(quint32(4 + chunks.size())) + "AIFF" + chunks;
    };
    QByteArray junk = fiveMillion("JUNK" + Be32(0));
    const QString first = Write("comm-first.aiff", aiff(comm + sound + junk));
    const QString last = Write("comm-last.aiff", aiff(junk + comm + sound));
    junk = QByteArray();
    // MP4: a ten-second M4A, then five million empty free boxes.
    const QString m4a = TestEnv::makeTempDir("boxes") + "/free boxes.m4a";
    MediaFixtures::write(Kind::M4a, m4a, 10.0);
    const int container = HeaderLengthMs(m4a);
    ASSERT_GT(container, 9900);
    {
        QFile file(m4a);
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write(fiveMillion(Be32(8) + "free"));
    }

    // WavPack: a second of sound, then an APE tag of two million items.
    const QString wv = TestEnv::makeTempDir("ape") + "/items.wv";
    MediaFixtures::write(Kind::WavPack, wv, 1.0);
    {
        QByteArray tag;
        tag.reserve(2000000 * 17 + 32);
        for (int i = 0; i < 2000000; ++i)  // each of a key of its own: "1000000", "1000001", ...
            tag += Le32(1) + Le32(0) + QByteArray::number(1000000 + i) + '\0' + 'x';
        tag += "APETAGEX" + Le32(2000) + Le32(quint32(tag.size() + 32)) + Le32(2000000) + Le32(0) +
               QByteArray(8, 0);
        QFile file(wv);
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write(tag);
    }

    GstPlayerDevice slave(NullSink(true)), player(NullSink(false));
    const long before = PeakKiB();
    EXPECT_EQ(HeaderLengthMs(first), 1000);
    // Behind more chunks than any real file has, COMM is not looked for: the device decides.
    EXPECT_EQ(HeaderLengthMs(last), -1);
    EXPECT_EQ(HeaderLengthMs(m4a), container);
    EXPECT_EQ(OpenedLength(slave, m4a), container);
    // The tags of what plays: none from such a file.
    player.setFileName(first);
    player.setDeviceType(DeviceType::AutoSelect);
    player.open();
    EXPECT_EQ(player.tags().title, QString());
    player.close();
    EXPECT_EQ(ReadMediaTags(m4a).title, QString());  // GStreamer itself takes seconds to open it
    EXPECT_EQ(HeaderLengthMs(wv), -1);  // TagLib reads the tag with the length: the device decides
    EXPECT_EQ(ReadMediaTags(wv).title, QString());
    // A list of every chunk took about 1 GB here. AddressSanitizer holds freed memory back in
    // its quarantine and pads every block, so under it the peak tells nothing of the readers.
#ifndef __SANITIZE_ADDRESS__
    EXPECT_LT(PeakKiB() - before, 64 * 1024) << "KiB at the peak, over what the test had";
#else
    (void)before;
#endif
}

namespace {
// An AAC file in MP4 of `seconds`, with iTunSMPB declaring `samples` samples after a delay of
// 2112 and a padding of 448.
QString M4aDeclaring(const QString& path, double seconds, qulonglong samples) {
    MediaFixtures::write(Kind::M4a, path, seconds);
    const QString text = QString::asprintf(" 00000000 00000840 000001C0 %016llX 00000000 00000000 00000000 "
                                           "00000000 00000000 00000000 00000000 00000000", samples);
    TagLib::MP4::File file(QFile::encodeName(path).constData());
    EXPECT_TRUE(file.isValid());
    file.tag()->setItem("----:com.apple.iTunes:iTunSMPB", TagLib::StringList(TagLib::String(text.toStdString())));
    EXPECT_TRUE(file.save());
    return path;
}
}  // namespace

TEST(LyingHeaders, AnM4aHasOneDeclaredLengthWhereverItIsAsked) {
    const QString dir = TestEnv::makeTempDir("m4a") + "/";
    const QString plain = dir + "plain.m4a";
    MediaFixtures::write(Kind::M4a, plain, 10.0);
    const int container = HeaderLengthMs(plain);  // the movie header's, delay and padding in
    ASSERT_GT(container, 9900);

    GstPlayerDevice slave(NullSink(true)), player(NullSink(false));
    const PlayerDevice::HeaderLengthReader background = slave.headerLengthReader();
    ASSERT_NE(background, nullptr);
    const struct {
        qulonglong samples;
        int expected;  // -1: the movie header's
    } cases[] = {
        {441000 - 1024, 9976},             // the recording alone: 439,976 samples
        {0x0020000000000000ull, -1},       // 2^53 samples: 6,500 years, past an int of ms
        {0x7FFFFFFFFFFFF000ull, -1},       // near the 64-bit limit: scaled, it would wrap
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.samples);
        const QString path = M4aDeclaring(dir + QString::number(c.samples) + ".m4a", 10.0, c.samples);
        const int declared = HeaderLengthMs(path);
        if (c.expected >= 0) {
            EXPECT_EQ(declared, c.expected);
        } else {
            EXPECT_NEAR(declared, container, 1);
        }
        // The background measurement, the measuring device and the player agree.
        EXPECT_EQ(background(path), declared);
        EXPECT_EQ(OpenedLength(slave, path), declared);
        EXPECT_EQ(OpenedLength(player, path), declared);
    }
}
