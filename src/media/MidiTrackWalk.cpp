/*
 * Reads a delta time and an event in turn, checking `at` against `size` before each read. A true
 * return, at the body's end or when `onMeta` stops the walk, sets `endTick`; a false one leaves it
 * untouched.
 */
#include "media/MidiTrackWalk.h"

bool WalkMidiTrack(const char* p, qsizetype size,
                   const std::function<bool(const MidiMetaEvent&)>& onMeta, long long* endTick) {
    qsizetype at = 0;
    unsigned status = 0;
    long long tick = 0;
    const auto vlq = [&](quint32& out) {
        out = 0;
        for (int i = 0; i < 4; ++i) {
            if (at >= size) return false;
            const auto b = quint8(p[at++]);
            // Seven bits a byte, the highest first: 0x81 0x48 gives 1 * 128 + 72 = 200.
            out = (out << 7) | (b & 0x7F);
            if (!(b & 0x80)) return true;
        }
        return false;  // more than four bytes: no valid quantity
    };
    const auto walked = [&] {
        if (endTick) *endTick = tick;
        return true;
    };
    while (at < size) {
        quint32 delta, length;
        if (!vlq(delta) || at >= size) return false;
        tick += delta;
        const auto first = quint8(p[at]);
        // A byte below 0x80 is running status: it stays unread, as data of the last channel
        // status.
        if (first >= 0x80) {
            status = first;
            ++at;
        }
        if (status == 0) return false;  // data without any status
        if (status == 0xFF) {           // meta event: type, length, data
            if (at >= size) return false;
            const auto type = quint8(p[at++]);
            if (!vlq(length) || qsizetype(length) > size - at) return false;
            const MidiMetaEvent event{tick, type, p + at, length};
            at += length;
            // Running status ends with a meta event: a data byte right after the next delta is
            // refused.
            status = 0;
            if (onMeta && !onMeta(event)) return walked();
        } else if (status == 0xF0 || status == 0xF7) {  // system exclusive: length, data
            if (!vlq(length) || qsizetype(length) > size - at) return false;
            at += length;
            status = 0;
        } else if (status >= 0xF0) {
            return false;  // no other system message belongs in a file
        } else {
            // Program change (0xC0) and channel pressure (0xD0) carry one data byte.
            const int data = (status & 0xF0) == 0xC0 || (status & 0xF0) == 0xD0 ? 1 : 2;
            if (size - at < data) return false;
            at += data;
        }
    }
    return walked();
}
