/*
 * Turns the block addresses of a CD's table of contents into milliseconds and into a 32-bit number
 * identifying the disc. Times count from the first track's start, whereas the identity uses
 * addresses with the lead-in added.
 */
#include "playback/CdIdentity.h"

namespace {
// The product is taken in 64 bits because it would overflow an int above 2,147,483 blocks.
int BlocksToMs(int blocks) { return int(qint64(blocks) * 1000 / CdFramesPerSecond); }
}  // namespace

int CdToc::trackPositionMs(int track) const {
    const int i = track - firstTrack;
    if (i < 0 || i >= trackCount()) return -1;
    return BlocksToMs(trackStartLba[i] - trackStartLba[0]);
}

int CdToc::trackLengthMs(int track) const {
    const int i = track - firstTrack;
    if (i < 0 || i >= trackCount()) return -1;
    const int end = i + 1 < trackCount() ? trackStartLba[i + 1] : leadOutLba;
    return BlocksToMs(end - trackStartLba[i]);
}

int CdToc::discLengthMs() const {
    return isEmpty() ? 0 : BlocksToMs(leadOutLba - trackStartLba[0]);
}

std::uint32_t CdIdentityOf(const CdToc& toc) {
    if (toc.isEmpty()) return 0;
    std::uint32_t sum = 0;
    for (int lba : toc.trackStartLba) {
        const std::uint32_t frames = std::uint32_t(lba + CdLeadInFrames);
        const std::uint32_t m = frames / (CdFramesPerSecond * 60);
        const std::uint32_t s = (frames / CdFramesPerSecond) % 60;
        const std::uint32_t f = frames % CdFramesPerSecond;
        // Minutes, seconds and frames are packed into one number: at 75 frames a second, 5000
        // frames are 1:06:50, which adds 0x010632.
        sum += (m << 16) + (s << 8) + f;
    }
    if (toc.trackCount() < 3) {
        const std::uint32_t first = std::uint32_t(toc.trackStartLba[0] + CdLeadInFrames);
        const std::uint32_t leadOut = std::uint32_t(toc.leadOutLba + CdLeadInFrames);
        // The lead-in cancels out in the difference, leaving the disc's length in frames.
        sum += first % CdFramesPerSecond + (leadOut - first);
    }
    return sum;
}
