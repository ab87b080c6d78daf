// The iTunSMPB parser on arbitrary text: it gives a trim only with a sample count above 0, a
// delay and padding no encoder exceeds, and counts whose sum fits 64 bits (the trim adds
// them); the length of any such trim at any sample rate is -1 or 0 or more, never wrapped.
#include "FuzzSupport.h"

#include "media/GaplessTrim.h"

#include <fuzzer/FuzzedDataProvider.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    const int rate = in.ConsumeIntegral<int>();
    const std::string text = in.ConsumeRemainingBytesAsString();
    std::optional<GaplessTrim> trim = ParseITunSmpb(QString::fromUtf8(text.data(), qsizetype(text.size())));
    if (!trim) return 0;
    FUZZ_CHECK(trim->samples > 0);
    FUZZ_CHECK(trim->delay >= 0 && trim->delay <= (1 << 16));
    FUZZ_CHECK(trim->padding >= 0 && trim->padding <= (1 << 16));
    FUZZ_CHECK(trim->samples <= INT64_MAX - trim->delay - trim->padding);
    trim->sampleRate = rate;
    const int ms = trim->lengthMs();
    FUZZ_CHECK(ms >= -1, QString::number(ms));
    if (rate > 0) {
        const long double exact = static_cast<long double>(trim->samples) * 1000.0L / rate;
        FUZZ_CHECK(ms == -1 ? exact >= 2147483647.0L : ms == static_cast<int>(exact), QString::number(ms));
    } else {
        FUZZ_CHECK(ms == -1);
    }
    return 0;
}
