#include "media/GaplessTrim.h"

#include <gtest/gtest.h>

namespace {
GaplessTrim Trim(std::int64_t delay, std::int64_t padding, std::int64_t samples) {
    GaplessTrim t;
    t.delay = delay;
    t.padding = padding;
    t.samples = samples;
    return t;
}
}  // namespace

TEST(ITunSmpb, ReadsDelayPaddingAndSampleCount) {
    const struct { const char* text; std::optional<GaplessTrim> trim; } cases[] = {
        // As iTunes writes it: twelve fields, the rest zeros.
        {" 00000000 00000840 000001CA 00000000003F31F6 00000000 00000000 00000000 00000000 "
         "00000000 00000000 00000000 00000000", Trim(0x840, 0x1CA, 0x3F31F6)},
        {"00000000 00000400 00000000 0000000000019000", Trim(1024, 0, 102400)},
        {"0 400 2c0 1f000", Trim(1024, 0x2C0, 0x1F000)},  // short fields, lower case
        {"  00000000   00000400\t00000100 0000000000001000 ", Trim(1024, 256, 4096)},  // any spaces
        {"00000000 00000400 00000100", std::nullopt},                      // no sample count
        {"", std::nullopt},
        {"00000000 0000040G 00000000 0000000000019000", std::nullopt},     // not hexadecimal
        {"00000000 0x400 00000000 0000000000019000", std::nullopt},
        {"00000000 -400 00000000 0000000000019000", std::nullopt},
        {"00000000 00000400 00000000 00000000000000000019000", std::nullopt},  // 23 digits
        {"00000000 00000400 00000000 FFFFFFFFFFFFFFFF", std::nullopt},     // past any count
        {"00000000 00000400 00000000 0000000000000000", std::nullopt},     // no samples
        {"00000000 00100000 00000000 0000000000019000", std::nullopt},     // a delay of 23 s
        {"00000000 00000400 00100000 0000000000019000", std::nullopt},     // padding of 23 s
        {"00000000 00000000 00000000 0000000000019000", Trim(0, 0, 102400)},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseITunSmpb(QString::fromUtf8(c.text)), c.trim) << c.text;
}
