#include "platform/CdIdentity.h"

#include <algorithm>
#include <limits>

namespace {
// A table of contents comes from the disc or an image file: any two addresses may lie far
// apart, so their distance is taken in 64 bits and the time kept within the int range.
int BlocksToMs(qint64 blocks) {
    const qint64 ms = blocks * 1000 / CdFramesPerSecond;
    return int(std::clamp<qint64>(ms, std::numeric_limits<int>::min(),
                                  std::numeric_limits<int>::max()));
}

// The absolute frame of an address, in the unsigned 32-bit arithmetic of the identity sum.
std::uint32_t AbsoluteFrame(int lba) { return std::uint32_t(lba) + std::uint32_t(CdLeadInFrames); }
}  // namespace

// Index of track n in the table, or -1; the numbers may lie anywhere in the int range.
static int TrackIndex(const CdToc& toc, int track) {
    const qint64 i = qint64(track) - toc.firstTrack;
    return i >= 0 && i < toc.trackCount() ? int(i) : -1;
}

int CdToc::trackPositionMs(int track) const {
    const int i = TrackIndex(*this, track);
    if (i < 0) return -1;
    return BlocksToMs(qint64(trackStartLba[i]) - trackStartLba[0]);
}

int CdToc::trackLengthMs(int track) const {
    const int i = TrackIndex(*this, track);
    if (i < 0) return -1;
    const int end = i + 1 < trackCount() ? trackStartLba[i + 1] : leadOutLba;
    return BlocksToMs(qint64(end) - trackStartLba[i]);
}

int CdToc::discLengthMs() const {
    return isEmpty() ? 0 : BlocksToMs(qint64(leadOutLba) - trackStartLba[0]);
}

std::uint32_t CdIdentityOf(const CdToc& toc) {
    if (toc.isEmpty()) return 0;
    std::uint32_t sum = 0;
    for (int lba : toc.trackStartLba) {
        const std::uint32_t frames = AbsoluteFrame(lba);
        const std::uint32_t m = frames / (CdFramesPerSecond * 60);
        const std::uint32_t s = (frames / CdFramesPerSecond) % 60;
        const std::uint32_t f = frames % CdFramesPerSecond;
        sum += (m << 16) + (s << 8) + f;
    }
    if (toc.trackCount() < 3) {
        const std::uint32_t first = AbsoluteFrame(toc.trackStartLba[0]);
        const std::uint32_t leadOut = AbsoluteFrame(toc.leadOutLba);
        sum += first % CdFramesPerSecond + (leadOut - first);
    }
    return sum;
}
