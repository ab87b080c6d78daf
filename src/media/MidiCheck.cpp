/*
 * Steps from chunk to chunk by their declared lengths and runs each MTrk body through
 * WalkMidiTrack with no callback, so events behind an end-of-track event are checked too; the
 * first damaged track ends the search.
 */
#include "media/MidiCheck.h"

#include "media/MidiTrackWalk.h"

#include <QtEndian>

namespace {
quint32 be32(const char* p) { return qFromBigEndian<quint32>(p); }
}  // namespace

QString MidiTrackDamage(const QByteArray& bytes) {
    if (!bytes.startsWith("MThd") || bytes.size() < 14) return {};
    // The usual header size of 6 puts the first chunk at 14.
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
            if (!WalkMidiTrack(bytes.constData() + at, qsizetype(length), {}))
                return QStringLiteral("track %1 ends in the middle of an event").arg(track);
        }
        // Only a chunk that is no track can still be too long here.
        if (qsizetype(length) > bytes.size() - at) break;
        at += length;
    }
    return {};
}
