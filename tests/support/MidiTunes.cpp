/*
 * Composes tunes as events at absolute ticks and turns them into file bytes in a separate step.
 * heldChord may append notes and tempo changes out of order, because bytesOf sorts each track
 * before it converts ticks to gaps. lengthMs works out the duration from the changes alone,
 * without reading the bytes.
 */
#include "support/MidiTunes.h"
#include "support/ByteFields.h"

#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace MidiTunes {
namespace {

// Seven bits a byte, highest group first; every byte but the last has its top bit set. 480 gives
// 83 60 (hex).
QByteArray Vlq(quint32 v) {
    QByteArray out(1, char(v & 0x7F));
    while (v >>= 7) out.prepend(char(0x80 | (v & 0x7F)));
    return out;
}
}  // namespace

// The tempo takes three bytes, high byte first: 500000 becomes 07 A1 20.
QByteArray tempo(int us) {
    return QByteArray("\xFF\x51\x03", 3) + char(us >> 16) + char((us >> 8) & 0xFF) + char(us & 0xFF);
}

QByteArray bytesOf(const Tune& tune) {
    QByteArray file = "MThd" + Be32(6) + Be16(quint16(tune.format)) + Be16(quint16(tune.tracks.size())) +
                      Be16(quint16(qint16(tune.division)));
    for (Track track : tune.tracks) {
        // Stable, so events at one tick keep their insertion order: a chord's note-offs stay ahead
        // of the next strike's note-ons, which they would otherwise cut short.
        std::stable_sort(track.begin(), track.end(), [](const Event& a, const Event& b) { return a.tick < b.tick; });
        QByteArray body;
        long long at = 0;
        for (const Event& e : track) {
            body += Vlq(quint32(e.tick - at)) + e.bytes;
            at = e.tick;
        }
        body += Vlq(0) + QByteArray("\xFF\x2F\x00", 3);
        file += "MTrk" + Be32(quint32(body.size())) + body;
    }
    return file;
}

Tune heldChord(int format, double beats, const std::vector<Change>& changes, bool inLaterTrack,
               double strikeEvery) {
    Tune tune;
    tune.format = format;
    const auto tickOf = [&](double beat) { return (long long)std::llround(beat * tune.division); };
    const long long end = tickOf(beats);
    const long long step = strikeEvery > 0 ? tickOf(strikeEvery) : end;
    Track chord = {{0, QByteArray("\xC0\x13", 2)}};  // church organ: it sounds as long as it is held
    for (long long at = 0; at < end; at += step) {
        // The last strike is cut at the end: 4 beats struck every 1.5 start at 0, 720 and 1440,
        // and the last stops at 1920.
        const long long off = std::min(at + step, end);
        chord.push_back({at, QByteArray("\x90\x3C\x64", 3)});
        chord.push_back({at, QByteArray("\x90\x43\x64", 3)});
        chord.push_back({off, QByteArray("\x80\x3C\x40", 3)});
        chord.push_back({off, QByteArray("\x80\x43\x40", 3)});
    }
    Track tempos;
    for (const Change& c : changes) tempos.push_back({tickOf(c.beat), tempo(c.usPerQuarter)});
    if (format == 0) {
        chord.insert(chord.begin(), tempos.begin(), tempos.end());
        tune.tracks = {chord};
    } else if (inLaterTrack) {
        chord.insert(chord.end(), tempos.begin(), tempos.end());
        tune.tracks = {Track{}, chord};
    } else {
        tune.tracks = {tempos, chord};
    }
    return tune;
}

// Changes must be in ascending beats, as each stretch is counted at the tempo before it. 4 beats
// with 250000 from beat 2 give 1000 + 500 = 1500 ms.
double lengthMs(double beats, const std::vector<Change>& changes) {
    double ms = 0, from = 0;
    int us = 500000;
    for (const Change& c : changes) {
        ms += (c.beat - from) * us / 1000.0;
        from = c.beat;
        us = c.usPerQuarter;
    }
    return ms + (beats - from) * us / 1000.0;
}

void write(const QString& path, const QByteArray& bytes) {
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

}  // namespace MidiTunes
