/*
 * Checks how a disc's table of contents becomes file rows: a track's size is the distance to the
 * next start, or to the lead-out for the last one, times 2352 bytes.
 */
#include "browser/CdListing.h"
#include "core/MediaKinds.h"

#include <QDate>
#include <QLocale>
#include <gtest/gtest.h>

namespace {
TEST(CdListing, OneRowPerTrackSizedByItsBlocks) {
    CdToc toc;
    toc.firstTrack = 1;
    toc.trackStartLba = {0, 750, 2000};
    toc.leadOutLba = 3000;
    NameOrder order;
    const qint64 noon2021 = 1625140800;  // 2021-07-01 12:00 UTC
    const FolderListing l = cdTrackRows(toc, "/dev/sr0/", 2, noon2021, order);
    ASSERT_EQ(l.rows.size(), 3u);
    EXPECT_EQ(l.fileCount, 3);
    const char* names[] = {"Track01.cda", "Track02.cda", "Track03.cda"};
    const qint64 sizes[] = {750 * 2352, 1250 * 2352, 1000 * 2352};
    // The division drops the fraction: 750 blocks are 1764000 bytes, 1.68 MB, shown as 1; 1250
    // blocks give 2.80 and 1000 give 2.24, both shown as 2.
    const char* texts[] = {"1 MB", "2 MB", "2 MB"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(l.rows[i].FileName, names[i]);
        EXPECT_EQ(l.rows[i].ByteSize, sizes[i]);
        EXPECT_EQ(l.rows[i].SizeText, texts[i]);
        EXPECT_EQ(l.rows[i].FullPath, QString("/dev/sr0/") + names[i]);
        EXPECT_EQ(l.rows[i].DateText, formatDateText(noon2021));
        EXPECT_EQ(CdTrackNumber(l.rows[i].FileName), i + 1);
        EXPECT_EQ(MediaKindOf(l.rows[i].FullPath), MediaKindCdTrack);
    }
    EXPECT_EQ(l.byteTotal, 3000 * 2352);
}

TEST(CdListing, TrackNumbersFromTheFirstTrackAndEmptyDiscs) {
    CdToc toc;
    toc.firstTrack = 9;
    toc.trackStartLba = {0, 100};
    toc.leadOutLba = 300;
    NameOrder order;
    const FolderListing l = cdTrackRows(toc, "/x/", 0, 0, order);
    ASSERT_EQ(l.rows.size(), 2u);
    EXPECT_EQ(l.rows[0].FileName, "Track09.cda");
    EXPECT_EQ(l.rows[1].FileName, "Track10.cda");
    // The last track runs to the lead-out: (300 - 100) * 2352 = 470400, shown as a bare number in
    // unit 0.
    EXPECT_EQ(l.rows[1].SizeText, "470400");
    // A default table holds no track starts, so no row comes out.
    EXPECT_TRUE(cdTrackRows(CdToc(), "/x/", 2, 0, order).rows.empty());
}
}  // namespace
