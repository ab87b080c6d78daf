/*
 * Checks the play list model on its own, with no window, player or files. Entries built by a small
 * helper go in through the bulk calls, are changed row by row or by key, and are read back as a
 * view would read them or as plain entries. Signal spies count what the model tells, since one
 * change, however many rows it touches, should be told once. Each test makes its own model, so
 * nothing passes between them, but within a test the spies are not emptied and their counts add up
 * from step to step.
 */
#include "playlists/PlayListModel.h"

#include <QPixmap>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <vector>

namespace {
// Builds the path from the description, so "a" becomes "/m/a". Key is not set here; the test of
// keys checks what the model makes of it.
PlayListEntry entry(const QString& descr, int ms, int image = ImageOrdinary) {
    PlayListEntry e;
    e.Description = descr;
    e.Path = "/m/" + descr;
    e.LengthMs = ms;
    e.Image = image;
    return e;
}

// One plain colour throughout, so a single pixel tells which icon the model handed out.
QIcon solid(Qt::GlobalColor c) {
    QPixmap p(16, 16);
    p.fill(c);
    return QIcon(p);
}
}  // namespace

TEST(PlayListModel, ShowsDescriptionAndRightAlignedTimeUnderTheirHeaders) {
    PlayListModel m;
    m.setEntries({entry("first.mp3", 225000), entry("second.wav", 0)});
    ASSERT_EQ(m.rowCount(), 2);
    ASSERT_EQ(m.columnCount(), 2);
    EXPECT_EQ(m.headerData(0, Qt::Horizontal).toString(), "Description");
    EXPECT_EQ(m.headerData(1, Qt::Horizontal).toString(), "Time");
    EXPECT_EQ(m.data(m.index(0, 0)).toString(), "first.mp3");
    // 225000 ms is 225 s, that is 3 minutes and 45 seconds; the leading space pads one-digit
    // minutes.
    EXPECT_EQ(m.data(m.index(0, 1)).toString(), " 3:45");
    EXPECT_EQ(m.data(m.index(0, 1), Qt::TextAlignmentRole).toInt(),
              int(Qt::AlignRight | Qt::AlignVCenter));
    EXPECT_FALSE(m.data(m.index(0, 0), Qt::TextAlignmentRole).isValid());
    // Row 2 is one past the end and must give an invalid value, not a read beyond the entries.
    EXPECT_FALSE(m.data(m.index(2, 0)).isValid());
}

TEST(PlayListModel, DecorationComesFromTheImageListByTheEntrysImage) {
    PlayListModel m;
    // An entry's Image is its position in the list given to setImages. ImageNotFound picks the
    // fourth icon, the red one, while 7 lies beyond the four and shows nothing.
    m.setEntries({entry("a", 0, ImageOrdinary), entry("b", 0, ImageNotFound), entry("c", 0, 7)});
    EXPECT_FALSE(m.data(m.index(1, 0), Qt::DecorationRole).isValid());  // no images yet
    QSignalSpy changed(&m, &QAbstractItemModel::dataChanged);
    m.setImages({solid(Qt::white), solid(Qt::green), solid(Qt::yellow), solid(Qt::red)});
    // New images are announced once for the whole list, not once for each row.
    EXPECT_EQ(changed.count(), 1);
    const QIcon notFound = m.data(m.index(1, 0), Qt::DecorationRole).value<QIcon>();
    EXPECT_EQ(notFound.pixmap(16, 16).toImage().pixel(4, 4), QColor(Qt::red).rgb());
    EXPECT_FALSE(m.data(m.index(2, 0), Qt::DecorationRole).isValid());  // beyond the list
    EXPECT_FALSE(m.data(m.index(1, 1), Qt::DecorationRole).isValid());  // Time has none
    m.setImage(0, ImagePlaying);
    EXPECT_EQ(m.entry(0).Image, ImagePlaying);
}

TEST(PlayListModel, OnlyTheDescriptionIsEditableAndAnEditIsReported) {
    PlayListModel m;
    m.setEntries({entry("a", 0)});
    EXPECT_TRUE(m.flags(m.index(0, 0)) & Qt::ItemIsEditable);
    EXPECT_FALSE(m.flags(m.index(0, 1)) & Qt::ItemIsEditable);
    QSignalSpy edited(&m, &PlayListModel::descriptionEdited);
    // A refused edit returns false and is not reported either: the spy counts one edit at the end,
    // the one in row 0.
    EXPECT_FALSE(m.setData(m.index(0, 1), "x"));
    EXPECT_TRUE(m.setData(m.index(0, 0), "New name"));
    EXPECT_EQ(m.entry(0).Description, "New name");
    ASSERT_EQ(edited.count(), 1);
    EXPECT_EQ(edited.at(0).at(0).toInt(), 0);
}

TEST(PlayListModel, BulkChangesSignalOnceAndRowChangesKeepTimeTextInStep) {
    PlayListModel m;
    QSignalSpy reset(&m, &QAbstractItemModel::modelReset);
    QSignalSpy inserted(&m, &QAbstractItemModel::rowsInserted);
    // A thousand rows at a time show whether the signals are per call or per row: setEntries is
    // one reset and appendEntries one insertion.
    std::vector<PlayListEntry> many(1000, entry("x", 0));
    m.setEntries(many);
    m.appendEntries(many);
    EXPECT_EQ(reset.count(), 1);
    EXPECT_EQ(inserted.count(), 1);
    EXPECT_EQ(m.count(), 2000);
    m.setLength(1999, 6000000);
    EXPECT_EQ(m.entry(1999).LengthMs, 6000000);
    // 6000000 ms is 6000 s, or 100 minutes; minutes are not carried into hours.
    EXPECT_EQ(m.data(m.index(1999, 1)).toString(), "100:00");
    m.setLength(2000, 5);  // outside: ignored
    m.clear();
    EXPECT_EQ(m.count(), 0);
}

TEST(PlayListModel, AnEntryKeepsItsKeyThroughReorderingAndACopyOrANewEntryGetsItsOwn) {
    PlayListModel m;
    m.setEntries({entry("a", 0), entry("b", 0), entry("c", 0)});
    const std::uint64_t a = m.entry(0).Key, b = m.entry(1).Key, c = m.entry(2).Key;
    EXPECT_NE(a, 0u);
    EXPECT_NE(a, b);
    EXPECT_NE(b, c);

    // A move and a deletion hand the same entries back in a new order.
    std::vector<PlayListEntry> moved = {m.entry(2), m.entry(0)};
    // The key travels inside the copied entry, so the model can tell a moved entry from a new one
    // and keeps the keys c and a.
    m.setEntries(moved);
    EXPECT_EQ(m.entry(0).Key, c);
    EXPECT_EQ(m.entry(1).Key, a);
    EXPECT_EQ(m.rowOfKey(a), 1);
    EXPECT_EQ(m.rowOfKey(a, 1), 1);
    EXPECT_EQ(m.rowOfKey(a, 0), 1);  // a stale hint is only a first guess
    EXPECT_EQ(m.rowOfKey(b), -1);    // b went
    // 0 is no entry's key, so looking it up finds nothing.
    EXPECT_EQ(m.rowOfKey(0), -1);

    // A copy of an entry is another entry; so is one appended, whatever key it brings.
    std::vector<PlayListEntry> copied = {m.entry(0), m.entry(0)};
    // Both copies bring the key c. The first keeps it and the second gets a new one, so that a key
    // leads to one row only.
    m.setEntries(copied);
    EXPECT_EQ(m.entry(0).Key, c);
    EXPECT_NE(m.entry(1).Key, c);
    PlayListEntry again = m.entry(0);
    m.appendEntries({again});
    EXPECT_NE(m.entry(2).Key, c);
    EXPECT_EQ(m.rowOfKey(c), 0);
}

TEST(PlayListModel, TheTotalIsAlwaysTheSumOfTheLengthsAndWrapsAsA32BitSum) {
    PlayListModel m;
    QSignalSpy told(&m, &PlayListModel::totalPlayTimeChanged);
    m.setEntries({entry("a", 1000), entry("b", 0), entry("c", 4000)});
    EXPECT_EQ(m.totalPlayTimeMs(), 5000);
    m.setLength(1, 2500);  // a length learned
    EXPECT_EQ(m.totalPlayTimeMs(), 7500);
    // 7500 less the old 1000 plus the new 500 gives 7000.
    m.setLength(0, 500);  // a length corrected
    EXPECT_EQ(m.totalPlayTimeMs(), 7000);
    m.appendEntries({entry("d", 3000)});
    EXPECT_EQ(m.totalPlayTimeMs(), 10000);
    std::vector<PlayListEntry> kept = {m.entry(1), m.entry(3)};  // a deletion
    m.setEntries(kept);
    EXPECT_EQ(m.totalPlayTimeMs(), 5500);
    // Two calls of setEntries, two of setLength and one of appendEntries make the five.
    ASSERT_EQ(told.size(), 5);
    EXPECT_EQ(told.last().at(0).toInt(), 5500);
    m.setLength(0, 2500);  // no change: nothing told
    EXPECT_EQ(told.size(), 5);

    m.setEntries({entry("long", 2000000000), entry("longer", 2000000000)});
    // The sum, 4000000000, is above the int limit of 2147483647 and comes out as 4000000000 -
    // 4294967296 = -294967296. Signed overflow is undefined in C++, so the sum has to be formed
    // unsigned.
    EXPECT_EQ(m.totalPlayTimeMs(), int(std::uint32_t(4000000000u)));  // wraps, never traps
    m.clear();
    EXPECT_EQ(m.totalPlayTimeMs(), 0);
}

// The modified mark (PlayListModified) is the model's: each change of the list's content marks
// it, the marks of rows and the play order's slots do not, and it is told once per change.
TEST(PlayListModel, EveryChangeOfTheListsContentMarksItModified) {
    struct Case {
        const char* name;
        std::function<void(PlayListModel&)> change;
        bool marks;
    };
    // For setLengths a case gives the key, a row as hint and the length. Entry b starts with 2 ms,
    // so 9000 marks the list and 2 does not; the key with all bits set belongs to no entry.
    const Case cases[] = {
        {"entries appended", [](PlayListModel& m) { m.appendEntries({entry("d", 4)}); }, true},
        {"entries inserted", [](PlayListModel& m) { m.insertEntries(1, {entry("d", 4)}); }, true},
        {"nothing appended", [](PlayListModel& m) { m.appendEntries({}); }, false},
        {"nothing inserted", [](PlayListModel& m) { m.insertEntries(0, {}); }, false},
        {"entries removed", [](PlayListModel& m) { m.setEntries({m.entry(0), m.entry(2)}); }, true},
        {"entries moved", [](PlayListModel& m) { m.setEntries({m.entry(2), m.entry(0), m.entry(1)}); }, true},
        {"every entry removed", [](PlayListModel& m) { m.setEntries({}); }, true},
        {"description edited in place", [](PlayListModel& m) { m.setData(m.index(0, 0), "x"); }, true},
        {"description set", [](PlayListModel& m) { m.setDescription(1, "x"); }, true},
        {"path set", [](PlayListModel& m) { m.setPath(1, "/m/elsewhere"); }, true},
        {"length set", [](PlayListModel& m) { m.setLength(2, 9000); }, true},
        {"length learned", [](PlayListModel& m) { m.setLengths({{m.entry(1).Key, 1, 9000}}); }, true},
        {"the length it had learned", [](PlayListModel& m) { m.setLengths({{m.entry(1).Key, 1, 2}}); }, false},
        {"length of an entry gone", [](PlayListModel& m) { m.setLengths({{~std::uint64_t(0), 1, 9000}}); }, false},
        {"title edited", [](PlayListModel& m) { m.titleEdited(); }, true},
        {"a row's mark", [](PlayListModel& m) { m.setImage(0, ImagePlaying); }, false},
        {"the play order's slots", [](PlayListModel& m) { m.setShuffleSlots({2, 0, 1}); }, false},
        {"a row outside the list", [](PlayListModel& m) { m.setPath(3, "/m/x"); m.setLength(-1, 5); }, false},
        {"the edit refused", [](PlayListModel& m) { m.setData(m.index(0, 1), "x"); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayListModel m;
        // loadEntries leaves the list unmarked, which setEntries would not. The spy is made after
        // it, so only the case's own change is counted.
        m.loadEntries({entry("a", 1), entry("b", 2), entry("c", 3)});
        ASSERT_FALSE(m.modified());
        QSignalSpy told(&m, &PlayListModel::modifiedChanged);
        c.change(m);
        EXPECT_EQ(m.modified(), c.marks);
        ASSERT_EQ(told.count(), c.marks ? 1 : 0);
        if (c.marks) EXPECT_TRUE(told.at(0).at(0).toBool());
        m.titleEdited();  // marked already: told only when the change did not mark
        EXPECT_EQ(told.count(), 1);
    }
}

// A list read from its file, an emptied list and a completed save are unmarked; a save that
// fails leaves the mark, and the save is handed the entries as they are.
TEST(PlayListModel, ALoadAClearAndACompletedSaveUnmarkTheListAFailedSaveDoesNot) {
    PlayListModel m;
    QSignalSpy told(&m, &PlayListModel::modifiedChanged);
    m.appendEntries({entry("a", 1), entry("b", 2)});
    ASSERT_TRUE(m.modified());

    // saveWith lets the writer's exception through to the caller and takes the mark off only once
    // the writer has returned.
    EXPECT_THROW(m.saveWith([](const std::vector<PlayListEntry>&) { throw std::runtime_error("full"); }),
                 std::runtime_error);
    EXPECT_TRUE(m.modified());
    std::vector<QString> written;
    m.saveWith([&](const std::vector<PlayListEntry>& entries) {
        for (const PlayListEntry& e : entries) written.push_back(e.Description);
    });
    EXPECT_EQ(written, (std::vector<QString>{"a", "b"}));
    EXPECT_FALSE(m.modified());
    EXPECT_EQ(told.count(), 2);  // marked, then saved

    m.titleEdited();
    m.loadEntries({entry("c", 3)});
    EXPECT_FALSE(m.modified());
    EXPECT_EQ(m.count(), 1);
    m.setLength(0, 4);
    m.clear();
    EXPECT_FALSE(m.modified());
    // Four more since the save: titleEdited marks, loadEntries unmarks, setLength marks, clear
    // unmarks.
    EXPECT_EQ(told.count(), 6);
    // Even positions tell true and odd ones false, so no state is told twice in a row.
    for (int i = 0; i < told.count(); ++i) EXPECT_EQ(told.at(i).at(0).toBool(), i % 2 == 0) << i;

    m.loadEntries({});  // unmarked already: not told
    m.saveWith([](const std::vector<PlayListEntry>&) {});
    EXPECT_EQ(told.count(), 6);
}
