/*
 * Turns byte counts into the texts of the size column and status panels: unitFor picks one unit
 * from the setting and the value, and the formatters divide by it and append its wording.
 */
#include "browser/SizeUnits.h"

const SizeUnit& unitFor(int kbm, qint64 bytes) {
    if (kbm >= 0 && kbm < 3) return SizeUnits[kbm];
    if (kbm != KbmAuto) return SizeUnits[2];
    if (bytes >= GigaUnit.Divisor) return GigaUnit;
    // Tries MB, then KB: 1,536 bytes fails the first test and passes the second. Row 0 is left
    // out, so 0 and negative values fall through to bytes.
    for (int i = 2; i > 0; --i)
        if (bytes >= SizeUnits[i].Divisor) return SizeUnits[i];
    return SizeUnits[0];
}

namespace {
// Integer division that drops the remainder, made once on the value shown.
qint64 inUnit(qint64 bytes, const SizeUnit& unit) { return bytes / unit.Divisor; }

QString amountText(qint64 bytes, int kbm) {
    const SizeUnit& unit = unitFor(kbm, bytes);
    return QString::number(inUnit(bytes, unit)) + ' ' + QLatin1String(unit.UnitWord);
}
}  // namespace

QString formatSizeText(qint64 bytes, int kbm) {
    const SizeUnit& unit = unitFor(kbm, bytes);
    return QString::number(inUnit(bytes, unit)) + QLatin1String(unit.SizeSuffix);
}

QString formatTotalsText(qint64 byteTotal, int fileCount, int kbm) {
    return amountText(byteTotal, kbm) + QStringLiteral(" in %1 file(s)").arg(fileCount);
}

QString formatSelectionText(qint64 byteSum, int count, int kbm) {
    if (count <= 0) return QStringLiteral("No selection");
    return amountText(byteSum, kbm) + QStringLiteral(" in %1 selected file(s)").arg(count);
}
