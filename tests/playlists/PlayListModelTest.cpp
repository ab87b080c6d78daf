#include "playlists/PlayListModel.h"

#include <QPixmap>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {
PlayListEntry entry(const QString& descr, int ms, int image = ImageOrdinary) {
    PlayListEntry e;
    e.Description = descr;
    e.Path = "/m/" + descr;
    e.LengthMs = ms;
    e.TimeText = ms == 225000 ? " 3:45" : " 0:00";
    e.Image = image;
    return e;
}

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
    EXPECT_EQ(m.data(m.index(0, 1)).toString(), " 3:45");
    EXPECT_EQ(m.data(m.index(0, 1), Qt::TextAlignmentRole).toInt(),
              int(Qt::AlignRight | Qt::AlignVCenter));
    EXPECT_FALSE(m.data(m.index(0, 0), Qt::TextAlignmentRole).isValid());
    EXPECT_FALSE(m.data(m.index(2, 0)).isValid());
}

TEST(PlayListModel, DecorationComesFromTheImageListByTheEntrysImage) {
    PlayListModel m;
    m.setEntries({entry("a", 0, ImageOrdinary), entry("b", 0, ImageNotFound), entry("c", 0, 7)});
    EXPECT_FALSE(m.data(m.index(1, 0), Qt::DecorationRole).isValid());  // no images yet
    QSignalSpy changed(&m, &QAbstractItemModel::dataChanged);
    m.setImages({solid(Qt::white), solid(Qt::green), solid(Qt::yellow), solid(Qt::red)});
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
    std::vector<PlayListEntry> many(1000, entry("x", 0));
    m.setEntries(many);
    m.appendEntries(many);
    EXPECT_EQ(reset.count(), 1);
    EXPECT_EQ(inserted.count(), 1);
    EXPECT_EQ(m.count(), 2000);
    m.setLength(1999, 6000000);
    EXPECT_EQ(m.entry(1999).LengthMs, 6000000);
    EXPECT_EQ(m.data(m.index(1999, 1)).toString(), "100:00");
    m.setLength(2000, 5);  // outside: ignored
    m.clear();
    EXPECT_EQ(m.count(), 0);
}
