/*
 * Looks the path's extension up in the media type table; an unlisted extension gives false.
 */
#include "playback/GaplessStep.h"

#include "core/MediaKinds.h"

bool IsSoundOnlyFile(const QString& path) {
    const QString extension = UpperExtension(path);
    for (const MediaFileType& type : MediaFileTypes())
        if (type.extension == extension) return !type.video;
    return false;
}
