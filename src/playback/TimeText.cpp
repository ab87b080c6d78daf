/*
 * Builds the texts that UpdateTimeText() puts in the time box and the program title.
 */
#include "playback/TimeText.h"

#include "playlists/TimeFormat.h"

QString ResetTimeText() { return QStringLiteral("00:00 of 00:00"); }

QString TimeText(int valueMs, int lengthMs, bool timeRem) {
    if (timeRem) return FormatEntryTime(lengthMs - valueMs) + " / " + FormatEntryTime(lengthMs);
    return FormatEntryTime(valueMs) + " of " + FormatEntryTime(lengthMs);
}

QString TitleWithTime(const QString& title, const QString& timeText) {
    // Padding adds up: "Song" with " 3:07 of  4:30" gives "Song [  3:07 of  4:30 ]".
    return title + " [ " + timeText + " ]";
}

QString ProductName() { return QStringLiteral("Sonabel"); }

QString ProgramTitleText(const QString& text) { return text.isEmpty() ? ProductName() : text; }
