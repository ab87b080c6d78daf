// "Delete item(s)" on the current play list.
#include "LibraryFixture.h"

#include "playback/Player.h"

#include <QLabel>

TEST_F(LibraryUi, DeleteItemsRemovesTheSelectedEntriesAndTheirLengthsOnly) {
    writeList("", "Root", {entry("e0", 1000), entry("e1", 2000), entry("e2", 4000), entry("e3", 8000)});
    start();
    h->player()->PlayEntryAtRow(3);  // its file is missing: the player stops on that entry
    ASSERT_EQ(h->player()->playingItem(), 3);

    h->action("Deleteitem1")->trigger();  // nothing selected: nothing happens
    EXPECT_EQ(descriptions().size(), 4);
    EXPECT_FALSE(h->currentPlayList()->model().modified());

    selectEntries({0, 2, 3});
    h->action("Deleteitem1")->trigger();
    EXPECT_EQ(descriptions(), QStringList{"e1"});
    EXPECT_EQ(h->currentPlayList()->model().totalPlayTimeMs(), 2000);
    EXPECT_EQ(h->ui().pnTotalPlayTime->text(), "Total play time 0:02");
    EXPECT_TRUE(h->currentPlayList()->model().modified());
    // The play-order position keeps its number, even past the shortened list; the playing
    // item went with its entry.
    EXPECT_EQ(h->player()->playOrderIndex(), 3);
    EXPECT_EQ(h->player()->playingItem(), -1);
}
