#include "playlists/TimeFormat.h"

QString FormatEntryTime(int ms) {
    return QString::asprintf("%2d:%02d", ms / 60000, (ms % 60000) / 1000);
}

QString FormatTotalPlayTime(int ms) {
    return QString::asprintf("Total play time %d:%02d", ms / 60000, (ms % 60000) / 1000);
}
