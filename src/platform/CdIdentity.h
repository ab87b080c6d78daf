#pragma once
#include <QString>
#include <QVector>
#include <cstdint>

// The table of contents of an audio CD and the disc identity computed from it, the number
// by which CD title databases (cdplayer.ini) name a disc.

struct CdToc {
    int firstTrack = 1;          // number of the first track
    QVector<int> trackStartLba;  // start of each track (first track first), logical blocks
    int leadOutLba = 0;          // start of the lead-out, logical blocks

    int trackCount() const { return int(trackStartLba.size()); }
    bool isEmpty() const { return trackStartLba.isEmpty(); }
    /// Track n (firstTrack ...) from the start of the first track, in ms; -1 when no such track.
    int trackPositionMs(int track) const;
    /// Length of track n up to the next track or the lead-out, in ms; -1 when no such track.
    int trackLengthMs(int track) const;
    /// From the start of the first track to the lead-out, in ms.
    int discLengthMs() const;
};

/// 75 frames (blocks) a second; absolute frame = LBA + 150 (the 2-s lead-in).
constexpr int CdFramesPerSecond = 75;
constexpr int CdLeadInFrames = 150;

/// Sum over every track (data tracks too) of (M << 16) + (S << 8) + F of its absolute start;
/// a disc of fewer than 3 tracks adds F of track 1 plus the lead-out's absolute frame minus
/// track 1's. 0 for an empty table.
std::uint32_t CdIdentityOf(const CdToc& toc);
