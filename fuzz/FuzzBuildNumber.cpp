// SkipFields and the update answer. The answer's bytes (UTF-8, as the server sends them) give
// a build number or the conversion message; SkipFields with a delimiter, count and mode taken
// from the input always returns a tail of its text.
#include "FuzzSupport.h"

#include "desktop/BuildNumber.h"
#include "desktop/SkipFields.h"
#include "platform/Error.h"

#include <fuzzer/FuzzedDataProvider.h>

namespace {
void checkAnswer(const QString& answer) {
    const QString build = SkipFields(answer, QStringLiteral("."), 3, false);
    try {
        const int n = BuildNumberOf(answer);
        // A number was read: the text after the third dot is exactly that number, with at
        // most a sign and leading zeros more.
        QString digits = build;
        if (digits.startsWith(u'+') || digits.startsWith(u'-')) digits.remove(0, 1);
        FUZZ_CHECK(!digits.isEmpty(), build);
        for (QChar c : digits) FUZZ_CHECK(c >= u'0' && c <= u'9', build);
        bool ok = false;
        FUZZ_CHECK(build.toLongLong(&ok) == n && ok, build);
    } catch (const SonabelError& e) {
        FUZZ_CHECK(e.message().endsWith(QStringLiteral("' is not a valid integer value")),
                   e.message());
        FUZZ_CHECK(!e.message().contains(u'\r') && !e.message().contains(u'\n'), e.message());
        FUZZ_CHECK(e.message().size() <= 4 * 40 + 40, e.message());  // quoted text is cut
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    const int count = in.ConsumeIntegralInRange<int>(-2, 12);
    const bool keep = in.ConsumeBool();
    const QString delimiter = QString::fromUtf8(in.ConsumeRandomLengthString(4));
    const QString text = QString::fromUtf8(in.ConsumeRemainingBytesAsString());

    const QString rest = SkipFields(text, delimiter, count, keep);
    FUZZ_CHECK(text.endsWith(rest), rest, text);
    if (count <= 0) FUZZ_CHECK(rest == text, rest, text);
    if (keep && !rest.isEmpty() && count > 0) FUZZ_CHECK(rest.startsWith(delimiter), rest);

    checkAnswer(text);
    return 0;
}
