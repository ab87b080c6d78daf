/*
 * Turns a disc's table of contents into sorted file rows, sizing each track by the distance to the
 * next start.
 */
#include "browser/CdListing.h"

#include "browser/SizeUnits.h"

FolderListing cdTrackRows(const CdToc& toc, const QString& folder, int kbm, qint64 discTime,
                          const NameOrder& order) {
    FolderListing out;
    const QString date = formatDateText(discTime);
    for (int i = 0; i < toc.trackCount(); ++i) {
        const int end = i + 1 < toc.trackCount() ? toc.trackStartLba[i + 1] : toc.leadOutLba;
        FileListRow row;
        row.FileName = QStringLiteral("Track%1.cda").arg(toc.firstTrack + i, 2, 10, QChar('0'));
        // Widened to 64 bits before subtracting, so extreme addresses cannot overflow; starts out
        // of order give 0. A 75-block track gives 75 × 2352 = 176400 bytes.
        row.ByteSize = qMax<qint64>(0, qint64(end) - toc.trackStartLba[i]) * CdBytesPerBlock;
        row.SizeText = formatSizeText(row.ByteSize, kbm);
        row.DateText = date;
        row.FullPath = folder + row.FileName;
        out.byteTotal += row.ByteSize;
        ++out.fileCount;
        out.rows.push_back(std::move(row));
    }
    order.sort(out.rows);
    return out;
}
