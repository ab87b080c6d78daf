#include "media/GaplessTrim.h"

#include "media/ContainerLengths.h"

#include <QStringList>

namespace {
// AAC encoders prime with at most a few frames (2112 samples is the largest in use) and pad
// less than one frame of 2048; anything far above is not a delay but a damaged item.
constexpr std::int64_t LargestGap = 1 << 16;

std::optional<std::int64_t> Hex(const QString& field) {
    if (field.isEmpty() || field.size() > 16) return std::nullopt;
    for (const QChar c : field)
        if (!(c >= u'0' && c <= u'9') && !(c >= u'a' && c <= u'f') && !(c >= u'A' && c <= u'F'))
            return std::nullopt;
    bool ok = false;
    const qulonglong value = field.toULongLong(&ok, 16);
    if (!ok || value > qulonglong(INT64_MAX)) return std::nullopt;
    return std::int64_t(value);
}
}  // namespace

std::optional<GaplessTrim> ParseITunSmpb(const QString& text) {
    const QStringList fields = text.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (fields.size() < 4) return std::nullopt;
    const auto delay = Hex(fields[1]), padding = Hex(fields[2]), samples = Hex(fields[3]);
    if (!delay || !padding || !samples || !Hex(fields[0])) return std::nullopt;
    if (*samples <= 0 || *delay > LargestGap || *padding > LargestGap) return std::nullopt;
    // The trim adds the delay and padding to the count: no sum may wrap.
    if (*samples > INT64_MAX - *delay - *padding) return std::nullopt;
    GaplessTrim trim;
    trim.delay = *delay;
    trim.padding = *padding;
    trim.samples = *samples;
    return trim;
}

int GaplessTrim::lengthMs() const {
    if (samples <= 0 || sampleRate <= 0) return -1;
    return ScaledMs(quint64(samples), quint64(sampleRate));
}
