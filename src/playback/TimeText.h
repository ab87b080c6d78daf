#pragma once
#include <QString>

// The texts of the time box stTime and of the program title.

/// "00:00 of 00:00": the time box at start and after every reset (zero-padded minutes, not
/// the entry-time format).
QString ResetTimeText();

/// The time box for slider value `valueMs` within an entry of `lengthMs`:
/// "%2d:%02d of %2d:%02d" (played of length), or with `timeRem` "%2d:%02d / %2d:%02d"
/// (remaining / length). 187000 of 270000 gives " 3:07 of  4:30", " 1:23 /  4:30".
QString TimeText(int valueMs, int lengthMs, bool timeRem);

/// The program title with the time: title + " [ " + time + " ]".
QString TitleWithTime(const QString& title, const QString& timeText);

/// The product name "Sonabel", which stands for an empty program title.
QString ProductName();

/// What the program title reads for `text`: the text itself, or the product name when empty.
QString ProgramTitleText(const QString& text);
