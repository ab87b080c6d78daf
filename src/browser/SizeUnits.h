#pragma once
#include <QString>
#include <QtGlobal>

// The units in which sizes, folder totals and selection sums are shown.
// Indexed by Settings.KBM: 0 bytes, 1 KB, 2 MB; 3 is "Auto" (see unitFor).
struct SizeUnit {
    qint64 Divisor;          // bytes per unit
    const char* UnitWord;    // word of the status panels ("Mbytes")
    const char* SizeSuffix;  // appended to the number in the Size column (" MB"), may be empty
};

inline constexpr SizeUnit SizeUnits[3] = {
    {1, "bytes", ""},
    {1024, "Kbytes", " KB"},
    {1048576, "Mbytes", " MB"},
};

/// The "Auto" unit's largest step; only "Auto" ever uses it.
inline constexpr SizeUnit GigaUnit = {1073741824, "Gbytes", " GB"};

inline constexpr int KbmAuto = 3;

/// The unit that shows `bytes` under the setting `kbm`.
/// 0..2 pick the fixed rows whatever the value. 3 ("Auto") picks, for this value alone, the
/// largest of bytes, KB, MB and GB in which the value is at least 1 (0 and negatives: bytes).
/// Any other `kbm` is treated as the default, MB.
const SizeUnit& unitFor(int kbm, qint64 bytes);

/// Size-column text: bytes ÷ Divisor (rounding down) followed by SizeSuffix, e.g. "2 MB".
QString formatSizeText(qint64 bytes, int kbm);

/// Totals panel: "%d %s in %d file(s)", e.g. "4 Mbytes in 2 file(s)".
QString formatTotalsText(qint64 byteTotal, int fileCount, int kbm);

/// Selection panel: "%d %s in %d selected file(s)", or "No selection" when count is 0.
QString formatSelectionText(qint64 byteSum, int count, int kbm);
