#include "playlists/TimeFormat.h"

namespace {
// "%<width>d:%02d" of minutes and seconds split from ms. Non-negative times are formatted by
// hand (a play list formats thousands at a time); negative ones keep printf's exact form.
QString formatMinutesSeconds(int ms, int width, const char* format) {
    if (ms < 0) return QString::asprintf(format, ms / 60000, (ms % 60000) / 1000);
    char16_t buf[16];
    char16_t* end = buf + 16;
    char16_t* p = end;
    const int seconds = (ms % 60000) / 1000;
    *--p = char16_t(u'0' + seconds % 10);
    *--p = char16_t(u'0' + seconds / 10);
    *--p = u':';
    int minutes = ms / 60000;
    do {
        *--p = char16_t(u'0' + minutes % 10);
        minutes /= 10;
    } while (minutes);
    while (end - p < width + 3) *--p = u' ';
    return QString(reinterpret_cast<const QChar*>(p), end - p);
}
}  // namespace

QString FormatEntryTime(int ms) {
    return formatMinutesSeconds(ms, 2, "%2d:%02d");
}

QString FormatTotalPlayTime(int ms) {
    return QStringLiteral("Total play time ") + formatMinutesSeconds(ms, 1, "%d:%02d");
}
