#pragma once
#include <QString>

#include <cstdint>
#include <optional>

// The encoder's delay and padding an AAC file in MP4 declares in its iTunSMPB item, so that
// the decoded sound can be cut to the samples that were encoded: `delay` samples of priming
// at the start, then `samples` samples of the recording, then the padding.
struct GaplessTrim {
    std::int64_t delay = 0;
    std::int64_t padding = 0;
    std::int64_t samples = 0;  // the recording's own length, in samples
    int sampleRate = 0;        // of the stream the counts are in (set by the reader)

    /// The recording's length in ms; -1 without a sample rate or when it does not fit an int.
    int lengthMs() const;

    bool operator==(const GaplessTrim&) const = default;
};

/// Reads iTunSMPB's text: hexadecimal fields separated by spaces, the first reserved, the
/// second the delay, the third the padding, the fourth the original sample count. Gives
/// nothing for a text that does not hold them (too few fields, a field that is not
/// hexadecimal or too long, no samples, a delay or padding larger than any encoder's, a
/// sample count that with them does not fit 64 bits).
std::optional<GaplessTrim> ParseITunSmpb(const QString& text);
