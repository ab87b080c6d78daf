#include "playback/GaplessStep.h"

#include "core/MediaKinds.h"

#include <QStringList>

bool IsSoundOnlyFile(const QString& path) {
    static const QStringList sound = {".WAV", ".MP3", ".MP2", ".MPA", ".FLAC", ".OGG", ".OGA",
                                      ".OPUS", ".M4A", ".AAC", ".WV", ".AIF", ".AIFF", ".APE"};
    return sound.contains(UpperExtension(path));
}
