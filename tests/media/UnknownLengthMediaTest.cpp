// Files whose headers leave their length unknown, as streamed encoders, some rippers and
// interrupted recordings write them: a FLAC whose STREAMINFO gives 0 total samples, a WAV
// whose data size is 0. They are measured by what they hold, by the header reader and by the
// real device, which plays them to that length.
#include "media/GstPlayerDevice.h"
#include "media/MediaHeaders.h"
#include "support/MediaFixtures.h"
#include "support/MediaWait.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <functional>

using MediaFixtures::Kind;

namespace {
QByteArray Id3v2Tag(int bodyBytes) {
    QByteArray tag("ID3\x04\x00\x00", 6);
    for (int shift : {21, 14, 7, 0}) tag += char((bodyBytes >> shift) & 0x7F);
    return tag + QByteArray(bodyBytes, '\0');
}

struct UnknownLengthCase {
    const char* name;
    Kind kind;
    std::function<QByteArray(const QByteArray&)> damage;
};

class UnknownLength : public testing::TestWithParam<UnknownLengthCase> {};

TEST_P(UnknownLength, IsMeasuredByWhatTheFileHoldsAndPlayedToThere) {
    const UnknownLengthCase& c = GetParam();
    const QString dir = TestEnv::makeTempDir("unknown-length");
    const QString whole = dir + "/whole" + MediaFixtures::extensionOf(c.kind);
    MediaFixtures::write(c.kind, whole, 3.0);
    const int expected = HeaderLengthMs(whole);
    ASSERT_NEAR(expected, 3000, 30);
    const QString path = dir + "/unknown" + MediaFixtures::extensionOf(c.kind);
    TestEnv::writeFile(path, c.damage(TestEnv::readFile(whole)));

    EXPECT_NEAR(HeaderLengthMs(path), expected, 1);

    GstPlayerDevice::Options options;
    options.audioSink = "fakesink sync=true";
    GstPlayerDevice device(options);
    device.setFileName(path);
    device.open();
    device.setTimeFormatMs();
    EXPECT_NEAR(device.length(), expected, 1);
    device.play();
    ASSERT_TRUE(waitUntil([&] { return device.position() >= 500; }, 20000));
    ASSERT_TRUE(waitUntil([&] { return device.mode() == DeviceMode::Stopped; }, 20000));
    EXPECT_NEAR(device.position(), expected, 100);
    EXPECT_NEAR(device.length(), expected, 100);
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnknownLength,
    testing::Values(
        UnknownLengthCase{"FlacOfZeroTotalSamples", Kind::Flac, [](const QByteArray& b) { return MediaFixtures::withoutFlacTotal(b); }},
        UnknownLengthCase{"FlacOfZeroTotalSamplesBehindAnId3v2Tag", Kind::Flac,
                          [](const QByteArray& b) { return MediaFixtures::withoutFlacTotal(Id3v2Tag(500) + b, 510); }},
        UnknownLengthCase{"FlacOfZeroTotalSamplesWithAnId3v1TagAtTheEnd", Kind::Flac,
                          [](const QByteArray& b) { return MediaFixtures::withoutFlacTotal(b) + "TAG" + QByteArray(125, '\xFF'); }},
        UnknownLengthCase{"WavOfDataSizeZero", Kind::Wav, [](const QByteArray& b) { return MediaFixtures::withWaveSizeZero(b, "data"); }},
        UnknownLengthCase{"WavOfDataAndRiffSizesZero", Kind::Wav,
                          [](const QByteArray& b) { return MediaFixtures::withWaveSizeZero(MediaFixtures::withWaveSizeZero(b, "data"), "RIFF"); }}),
    [](const testing::TestParamInfo<UnknownLengthCase>& i) { return std::string(i.param.name); });
}  // namespace

// Bytes after the last frame that look like a frame header far on (right fields, right
// CRC-8, but following no frame) do not count: the last frame that follows another does.
TEST(UnknownLengthHeaders, AFlacFrameHeaderByChanceAfterTheLastFrameIsNotTakenForIt) {
    const QString dir = TestEnv::makeTempDir("unknown-length");
    const QString whole = dir + "/whole.flac";
    MediaFixtures::write(Kind::Flac, whole, 2.0);
    const int expected = HeaderLengthMs(whole);
    // Fixed blocks of 4096 samples (code 12), 44.1 kHz (9), two channels (1), 16 bits (4);
    // frame number 100000 coded in four bytes.
    QByteArray header("\xFF\xF8\xC9\x18", 4);
    const quint32 n = 100000;
    header += char(0xF0 | (n >> 18)), header += char(0x80 | ((n >> 12) & 0x3F));
    header += char(0x80 | ((n >> 6) & 0x3F)), header += char(0x80 | (n & 0x3F));
    quint8 crc = 0;
    for (const char byte : header) {
        crc ^= quint8(byte);
        for (int b = 0; b < 8; ++b) crc = quint8((crc & 0x80) ? (crc << 1) ^ 0x07 : crc << 1);
    }
    header += char(crc);
    const QString path = dir + "/chance.flac";
    TestEnv::writeFile(path, MediaFixtures::withoutFlacTotal(TestEnv::readFile(whole)) + header + QByteArray(64, '\x55'));
    EXPECT_NEAR(HeaderLengthMs(path), expected, 1);
    EXPECT_LT(HeaderLengthMs(path), 3000);
}
