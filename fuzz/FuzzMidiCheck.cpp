// The look at a MIDI file's tracks on arbitrary bytes: it never reads past its input nor loops
// without end; bytes that do not begin with "MThd" are never called damaged, and whatever it
// finds wrong names a track by its number.
#include "FuzzSupport.h"

#include "media/MidiCheck.h"

#include <QRegularExpression>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A copy of exactly the input: the sanitizer then sees any read past its end.
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString damage = MidiTrackDamage(bytes);
    if (!bytes.startsWith("MThd")) FUZZ_CHECK(damage.isEmpty(), damage);
    static const QRegularExpression named(QStringLiteral(
        "^track [1-9][0-9]* (is longer than the file|ends in the middle of an event)$"));
    FUZZ_CHECK(damage.isEmpty() || named.match(damage).hasMatch(), damage);
    return 0;
}
