// Entries moved onto a list whose .Play states an odd Count: they land where the list is read,
// or the move is refused with a message and nothing leaves the current list.
#include "LibraryFixture.h"

#include "core/ErrorGuard.h"
#include "platform/IniFile.h"

namespace {
struct OddCount {
    const char* name;
    const char* count;    // as the target's file states it
    bool holdsEntries;    // the target's file holds entries at keys 0 and 1
    bool lands;           // false: the move is refused
    QStringList targetAfter;  // the target as it is read afterwards
};

class MoveOntoAnOddCount : public LibraryUi, public ::testing::WithParamInterface<OddCount> {};

QPoint pointOf(QTreeView* view, const QModelIndex& index) {
    view->scrollTo(index);
    return view->visualRect(index).center();
}
}  // namespace

TEST_P(MoveOntoAnOddCount, LandsWhereTheListIsReadOrIsRefusedKeepingTheSource) {
    const OddCount& c = GetParam();
    writeList("", "Root", {entry("e0", 1000), entry("e1", 2000), entry("e2", 4000), entry("e3", 8000)});
    QDir().mkpath(lib + "Target");
    QByteArray target = "[Main]\r\nTitle=Odd\r\nCount=" + QByteArray(c.count) + "\r\n";
    if (c.holdsEntries)
        target += "[Items]\r\n0=/music/t0.mp3\r\n1=/music/t1.mp3\r\n[Time]\r\n0=500\r\n1=600\r\n"
                  "[Descr]\r\n0=t0\r\n1=t1\r\n";
    TestEnv::writeFile(lib + "Target/.Play", target);
    start();

    selectEntries({1, 3});
    runGuarded(h->dialogs, [&] {
        transfer().TreeView1DragDrop(h->ui().PlayList,
                                    pointOf(tree(), library().model().indexOf(node("Target"))),
                                    Qt::NoModifier);
    });

    QStringList read;
    for (const PlayListEntry& e : ReadPlayListFile(lib + "Target/.Play").Entries) read << e.Description;
    EXPECT_EQ(read, c.targetAfter);
    if (c.lands) {
        EXPECT_TRUE(h->dialogs.asked.empty()) << h->dialogs.messages().join("|").toStdString();
        EXPECT_EQ(descriptions(), QStringList({"e0", "e2"}));
        EXPECT_EQ(IniFile(lib + "Target/.Play").readInteger("Main", "Count", 0), read.size());
        const PlayListFileContent moved = ReadPlayListFile(lib + "Target/.Play");
        ASSERT_FALSE(moved.Entries.empty());
        EXPECT_EQ(moved.Entries.back().Path, "/music/e3.mp3");
        EXPECT_EQ(moved.Entries.back().LengthMs, 8000);
    } else {
        ASSERT_EQ(h->dialogs.messages().size(), 1);
        EXPECT_EQ(h->dialogs.messages()[0],
                  "The entries were not added to the play list " + lib + "Target/.Play: its entry "
                  "count (" + c.count + ") does not match the entries it holds.");
        EXPECT_EQ(descriptions(), QStringList({"e0", "e1", "e2", "e3"}));
        EXPECT_FALSE(h->currentPlayList()->model().modified());
        EXPECT_EQ(TestEnv::readFile(lib + "Target/.Play"), target);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Counts, MoveOntoAnOddCount,
    ::testing::Values(
        // A Count beyond the entries: the list is read up to its last entry; the moved ones follow.
        OddCount{"AMillion", "1000000", true, true, {"t0", "t1", "e1", "e3"}},
        OddCount{"TheLargestInteger", "2147483647", true, true, {"t0", "t1", "e1", "e3"}},
        OddCount{"AMillionOnAnEmptyList", "1000000", false, true, {"e1", "e3"}},
        // A negative Count reads as no entries: the moved ones would overwrite entries the file
        // still holds, so the move is refused; on a list that holds none they land at the start.
        OddCount{"NegativeHidingEntries", "-5", true, false, {}},
        OddCount{"NegativeOnAnEmptyList", "-5", false, true, {"e1", "e3"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The list cannot grow past what it is read with.
TEST_F(LibraryUi, AMoveThatWouldPassTheLargestListIsRefused) {
    writeList("", "Root", {entry("e0", 1000), entry("e1", 2000)});
    QDir().mkpath(lib + "Full");
    const QByteArray full = "[Main]\r\nCount=1000000\r\n[Items]\r\n999999=/music/last.mp3\r\n";
    TestEnv::writeFile(lib + "Full/.Play", full);
    start();
    selectEntries({0});
    runGuarded(h->dialogs, [&] {
        transfer().TreeView1DragDrop(h->ui().PlayList,
                                    pointOf(tree(), library().model().indexOf(node("Full"))), {});
    });
    EXPECT_EQ(h->dialogs.messages(),
              QStringList{"The entries were not added to the play list " + lib +
                          "Full/.Play: it would hold more than 1000000 entries."});
    EXPECT_EQ(descriptions(), QStringList({"e0", "e1"}));
    EXPECT_EQ(TestEnv::readFile(lib + "Full/.Play"), full);
}
