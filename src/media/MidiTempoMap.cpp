#include "media/MidiTempoMap.h"

#include "media/MidiTrackWalk.h"

#include <QIODevice>
#include <QtEndian>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {
quint32 Be32(const char* p) { return qFromBigEndian<quint32>(p); }

// One track body's events; false when an event runs past its end. Each tempo change is added
// to `changes` with its tick; `endTick` is the tick of the track's last event played (what
// follows the end-of-track event is not).
bool ReadTrack(const char* p, qsizetype size, std::vector<MidiTempoMap::Change>& changes,
               long long& endTick) {
    return WalkMidiTrack(
        p, size,
        [&](const MidiMetaEvent& e) {
            if (e.type == 0x51 && e.length == 3) {  // set tempo: microseconds a quarter note
                const int us = quint8(e.data[0]) << 16 | quint8(e.data[1]) << 8 | quint8(e.data[2]);
                if (us > 0) changes.push_back({e.tick, us});
            }
            return e.type != 0x2F;  // end of track
        },
        &endTick);
}
}  // namespace

double MidiTempoMap::msAt(long long tick) const {
    if (ticksPerQuarter <= 0) return ticksPerSecond > 0 ? double(tick) * 1000.0 / ticksPerSecond : 0;
    double us = 0;
    long long from = 0;
    int tempo = 500000;  // 120 beats a minute until a tempo is set
    for (const Change& c : changes) {
        if (c.tick >= tick) break;
        us += double(c.tick - from) * tempo / ticksPerQuarter;
        from = c.tick;
        tempo = c.usPerQuarter;
    }
    us += double(tick - from) * tempo / ticksPerQuarter;
    return us / 1000.0;
}

long long MidiTempoMap::tickAt(double ms) const {
    if (ms <= 0) return 0;
    // The nearest whole tick: a time carries the rounding errors of the sums it was made of.
    const auto whole = [](double ticks) { return std::llround(std::min(ticks, 1e18)); };
    if (ticksPerQuarter <= 0) return ticksPerSecond > 0 ? whole(ms * ticksPerSecond / 1000.0) : 0;
    double us = 0;
    long long from = 0;
    int tempo = 500000;
    const double target = ms * 1000.0;
    for (const Change& c : changes) {
        const double next = us + double(c.tick - from) * tempo / ticksPerQuarter;
        if (next >= target) break;
        us = next;
        from = c.tick;
        tempo = c.usPerQuarter;
    }
    return from + whole((target - us) * ticksPerQuarter / tempo);
}

int MidiTempoMap::lengthMs() const {
    return int(std::lround(std::min<double>(msAt(endTick), INT_MAX)));
}

std::optional<MidiTempoMap> ReadMidiTempoMap(const QByteArray& bytes) {
    if (!bytes.startsWith("MThd") || bytes.size() < 14) return std::nullopt;
    const quint32 headerSize = Be32(bytes.constData() + 4);
    if (headerSize < 6) return std::nullopt;
    MidiTempoMap map;
    const auto division = quint16(quint8(bytes[12]) << 8 | quint8(bytes[13]));
    if (division & 0x8000) {
        // SMPTE: frames a second (29 stands for 29.97, drop frame) by ticks a frame.
        const int fps = -int(qint8(quint8(division >> 8)));
        const int perFrame = division & 0xFF;
        map.ticksPerSecond = (fps == 29 ? 29.97 : double(fps)) * perFrame;
        if (map.ticksPerSecond <= 0) return std::nullopt;
    } else {
        map.ticksPerQuarter = division;
        if (division == 0) return std::nullopt;
    }
    qsizetype at = 8 + qsizetype(headerSize);
    std::vector<MidiTempoMap::Change> changes;
    while (at <= bytes.size() - 8) {
        const quint32 length = Be32(bytes.constData() + at + 4);
        const bool isTrack = bytes.mid(at, 4) == "MTrk";
        at += 8;
        if (qsizetype(length) > bytes.size() - at) {
            if (isTrack) return std::nullopt;  // a track longer than the file
            break;
        }
        if (isTrack) {
            long long end = 0;
            if (!ReadTrack(bytes.constData() + at, qsizetype(length), changes, end)) return std::nullopt;
            map.endTick = std::max(map.endTick, end);
            ++map.trackCount;
        }
        at += length;
    }
    if (map.trackCount == 0) return std::nullopt;
    // One tempo map for all tracks; at one tick, the change of the later track holds.
    std::stable_sort(changes.begin(), changes.end(),
                     [](const auto& a, const auto& b) { return a.tick < b.tick; });
    map.changes = std::move(changes);
    return map;
}

int MidiLengthMs(QIODevice& file) {
    if (!file.seek(0) || file.peek(4) != "MThd") return -1;
    // Not more than the file holds: a read of the largest size would allocate it all.
    const qint64 size = file.size() > 0 ? qMin<qint64>(file.size(), MaxMidiFileBytes) : MaxMidiFileBytes;
    const std::optional<MidiTempoMap> map = ReadMidiTempoMap(file.read(size));
    return map ? map->lengthMs() : -1;
}
