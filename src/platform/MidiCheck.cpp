/*
 * Checks that the tracks of a MIDI file are made of whole events, without interpreting them.
 * MidiTrackDamage steps from chunk to chunk by their declared lengths and hands each "MTrk" body
 * to trackIsWhole. The first damage found ends the walk, and tracks are counted from 1 in its
 * text.
 */
#include "platform/MidiCheck.h"

#include <QtEndian>

namespace {
quint32 be32(const char* p) { return qFromBigEndian<quint32>(p); }

// Walks the events of one track body; false when an event runs past its end.
bool trackIsWhole(const char* p, qsizetype size) {
    qsizetype at = 0;
    // The running status: an event that starts with a data byte reuses it. Meta and system
    // exclusive events reset it to 0, so a data byte right after them is refused.
    unsigned status = 0;
    const auto vlq = [&](quint32& out) {
        out = 0;
        for (int i = 0; i < 4; ++i) {
            if (at >= size) return false;
            const auto b = quint8(p[at++]);
            // Seven bits a byte, high bit set while more follow: 0x81 0x48 gives 128 + 72 = 200.
            out = (out << 7) | (b & 0x7F);
            if (!(b & 0x80)) return true;
        }
        return false;  // more than four bytes: no valid quantity
    };
    while (at < size) {
        quint32 delta, length;
        if (!vlq(delta) || at >= size) return false;
        const auto first = quint8(p[at]);
        if (first >= 0x80) { status = first; ++at; }
        if (status == 0) return false;  // data without any status
        if (status == 0xFF) {           // meta event: type, length, data
            if (at >= size) return false;
            ++at;
            if (!vlq(length) || qsizetype(length) > size - at) return false;
            at += length;
            status = 0;
        } else if (status == 0xF0 || status == 0xF7) {  // system exclusive: length, data
            if (!vlq(length) || qsizetype(length) > size - at) return false;
            at += length;
            status = 0;
        } else if (status >= 0xF0) {
            return false;  // no other system message belongs in a file
        } else {
            // Program change (0xC0) and channel pressure (0xD0) carry one data byte, other channel
            // messages two. Under running status the first data byte is still unread, so the count
            // holds.
            const int data = (status & 0xF0) == 0xC0 || (status & 0xF0) == 0xD0 ? 1 : 2;
            if (first < 0x80 && data == 0) return false;
            if (size - at < data) return false;
            at += data;
        }
    }
    return true;
}
}  // namespace

QString MidiTrackDamage(const QByteArray& bytes) {
    if (!bytes.startsWith("MThd") || bytes.size() < 14) return {};
    qsizetype at = 8 + qsizetype(be32(bytes.constData() + 4));
    int track = 0;
    while (at + 8 <= bytes.size()) {
        const quint32 length = be32(bytes.constData() + at + 4);
        const bool isTrack = bytes.mid(at, 4) == "MTrk";
        at += 8;
        if (isTrack) {
            ++track;
            if (qsizetype(length) > bytes.size() - at)
                return QStringLiteral("track %1 is longer than the file").arg(track);
            if (!trackIsWhole(bytes.constData() + at, qsizetype(length)))
                return QStringLiteral("track %1 ends in the middle of an event").arg(track);
        }
        // Only a chunk that is no track gets here too long; it ends the walk without being
        // reported.
        if (qsizetype(length) > bytes.size() - at) break;
        at += length;
    }
    return {};
}
