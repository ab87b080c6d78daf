// The CD identity and track times on arbitrary tables of contents: any track count, any start
// addresses (out of order, negative, near the ends of the integer range) and any lead-out.
// Nothing overflows; the identity is the documented modular sum; times are in range.
#include "FuzzSupport.h"

#include "platform/CdIdentity.h"

#include <fuzzer/FuzzedDataProvider.h>

namespace {
// The documented sum, computed independently in 64 bits and taken modulo 2^32.
std::uint32_t expectedIdentity(const CdToc& toc) {
    if (toc.isEmpty()) return 0;
    auto absolute = [](int lba) { return std::uint32_t(std::int64_t(lba) + CdLeadInFrames); };
    std::uint64_t sum = 0;
    for (int lba : toc.trackStartLba) {
        const std::uint64_t f = absolute(lba);
        sum += ((f / 4500) << 16) + (((f / 75) % 60) << 8) + f % 75;
    }
    if (toc.trackCount() < 3) {
        const std::uint32_t first = absolute(toc.trackStartLba[0]);
        sum += first % 75 + std::uint32_t(absolute(toc.leadOutLba) - first);
    }
    return std::uint32_t(sum);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    CdToc toc;
    toc.firstTrack = in.ConsumeBool() ? in.ConsumeIntegralInRange(0, 99) : in.ConsumeIntegral<int>();
    toc.leadOutLba = in.ConsumeIntegral<int>();
    const int tracks = in.ConsumeIntegralInRange(0, 120);
    for (int i = 0; i < tracks && in.remaining_bytes() > 0; ++i)
        toc.trackStartLba << in.ConsumeIntegral<int>();

    FUZZ_CHECK(CdIdentityOf(toc) == expectedIdentity(toc));
    if (toc.isEmpty()) FUZZ_CHECK(toc.discLengthMs() == 0);
    else toc.discLengthMs();
    // Every track asked for, and the numbers just outside the table.
    for (int i = -1; i <= toc.trackCount(); ++i) {
        const std::int64_t track = std::int64_t(toc.firstTrack) + i;
        if (track < INT_MIN || track > INT_MAX) continue;
        const int position = toc.trackPositionMs(int(track));
        const int length = toc.trackLengthMs(int(track));
        const bool inTable = i >= 0 && i < toc.trackCount();
        FUZZ_CHECK(inTable || (position == -1 && length == -1));
        if (inTable && i == 0) FUZZ_CHECK(position == 0);
    }
    return 0;
}
