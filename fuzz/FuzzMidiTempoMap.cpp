// The tempo map of a Standard MIDI File on arbitrary bytes: it never reads past its input nor
// loops without end; a map it gives has a track, a division, changes in order of their ticks
// and a length of 0 or more, and its ticks and times map onto each other.
#include "FuzzSupport.h"

#include "media/MidiTempoMap.h"

#include <QBuffer>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QByteArray bytes = Fuzz::bytesOf(data, size);
    const std::optional<MidiTempoMap> map = ReadMidiTempoMap(bytes);
    QBuffer file(&bytes);
    file.open(QIODevice::ReadOnly);
    const int ms = MidiLengthMs(file);
    if (!map) {
        FUZZ_CHECK(ms == -1, QString::number(ms));
        return 0;
    }
    FUZZ_CHECK(ms == map->lengthMs() && ms >= 0, QString::number(ms));
    FUZZ_CHECK(map->trackCount > 0);
    FUZZ_CHECK((map->ticksPerQuarter > 0) != (map->ticksPerSecond > 0));
    for (size_t i = 1; i < map->changes.size(); ++i)
        FUZZ_CHECK(map->changes[i - 1].tick <= map->changes[i].tick);
    // The tick at the time of a tick is that tick, but for the rounding of the times' sums.
    for (long long tick : {0LL, map->endTick / 2, map->endTick}) {
        const double at = map->msAt(tick);
        FUZZ_CHECK(at >= 0, QString::number(at));
        const long long back = map->tickAt(at);
        FUZZ_CHECK(std::llabs(back - tick) <= 1 + tick / 1000000000, QString::number(back), QString::number(tick));
    }
    return 0;
}
