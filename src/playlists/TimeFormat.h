#pragma once
#include <QString>

// Both split milliseconds as minutes = ms / 60000 and seconds = (ms % 60000) / 1000, truncating
// toward zero; minutes are never wrapped into hours.

/// "%2d:%02d": " 0:00", " 3:45", "100:00".
QString FormatEntryTime(int ms);
/// "Total play time %d:%02d", the caption of pnTotalPlayTime: "Total play time 123:48".
QString FormatTotalPlayTime(int ms);
