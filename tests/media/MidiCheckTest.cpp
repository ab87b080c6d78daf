#include "media/MidiCheck.h"

#include <gtest/gtest.h>

namespace {
QByteArray file(const QByteArray& track, quint32 declared) {
    QByteArray out("MThd\0\0\0\x06\0\0\0\x01\x01\xE0MTrk", 18);
    for (int shift : {24, 16, 8, 0}) out += char((declared >> shift) & 0xFF);
    return out + track;
}
QByteArray file(const QByteArray& track) { return file(track, quint32(track.size())); }
}  // namespace

// GStreamer's MIDI parser (1.22) reads past its buffer on a track cut in the middle of an event
// (found by the corrupt-media test under AddressSanitizer); such files are refused first.
TEST(MidiTrackDamage, WholeTracksPassAndCutOnesAreNamed) {
    const QByteArray whole("\x00\xFF\x51\x03\x07\xA1\x20" "\x00\xC0\x00" "\x00\x90\x3C\x64"
                           "\x10\x3E\x64" /* running status */ "\x87\x40\x80\x3C\x40"
                           "\x00\xF0\x02\x7E\xF7" "\x00\xFF\x2F\x00", 31);
    struct Case { const char* what; QByteArray bytes; const char* damage; };
    const Case cases[] = {
        {"whole track", file(whole), ""},
        {"no MIDI file at all", QByteArray("RIFF\0\0\0\0WAVE", 12), ""},
        {"cut in a note", file(whole.left(13)), "track 1 ends in the middle of an event"},
        {"cut in a meta event", file(whole.left(5)), "track 1 ends in the middle of an event"},
        {"endless delta time", file(QByteArray("\xFF\xFF\xFF\xFF\xFF\x90\x3C\x64", 8)),
         "track 1 ends in the middle of an event"},
        {"data before any status", file(QByteArray("\x00\x3C\x64", 3)),
         "track 1 ends in the middle of an event"},
        {"declared longer than the file", file(whole, 0x7FFFFFFF), "track 1 is longer than the file"},
    };
    for (const Case& c : cases) EXPECT_EQ(MidiTrackDamage(c.bytes), c.damage) << c.what;
}
