/*
 * Checks the library tree below the window: folders made on a real disk are scanned with
 * BuildPlayListTree, and small trees built by hand exercise paths, taking a child and sorting. A
 * tree is flattened by shape and compared as one string, so captions, nesting and sibling order
 * are tested together. The string cannot show the links back, so expectRowsConsistent walks the
 * tree for those. Mixed-case order depends on the default locale, which the fixture sets and puts
 * back.
 */
#include "playlists/LibraryTree.h"

#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {
// ASSERT_TRUE leaves only this helper: the calling test is marked as failed but runs on. The root
// must end with a slash, since the names are appended directly.
void mkdirs(const QString& root, const QStringList& relative) {
    for (const QString& r : relative) ASSERT_TRUE(QDir().mkpath(root + r)) << r.toStdString();
}

// "caption(child,child(...))" of a subtree, children in tree order.
QString shape(const LibraryNode& n) {
    QString s = n.Caption;
    // A leaf has no brackets. A parent without a caption starts at the bracket, as
    // "(a,b,d(inner))" in the last test.
    if (n.Children.empty()) return s;
    QStringList parts;
    for (const auto& c : n.Children) parts << shape(*c);
    return s + "(" + parts.join(",") + ")";
}

// Looks at direct children only and compares case-sensitively. The tree keeps ownership, so the
// pointer is good only while the root lives.
const LibraryNode* child(const LibraryNode& n, const QString& caption) {
    for (const auto& c : n.Children)
        if (c->Caption == caption) return c.get();
    return nullptr;
}

// Rows must match positions after every change of a level.
void expectRowsConsistent(const LibraryNode& n) {
    for (size_t i = 0; i < n.Children.size(); ++i) {
        EXPECT_EQ(n.Children[i]->Row, int(i)) << n.Children[i]->Caption.toStdString();
        EXPECT_EQ(n.Children[i]->Parent, &n);
        expectRowsConsistent(*n.Children[i]);
    }
}

class LibraryTreeBuild : public ::testing::Test {
protected:
    // The default locale is process-wide, hence the return to C after each test.
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
};
}  // namespace

TEST(NodeFolderPath, JoinsCaptionsUpToTheRootWithATrailingSlash) {
    LibraryNode root;
    root.Caption = "Root";
    root.Marker = 1;
    LibraryNode& rock = root.addChild("Rock");
    LibraryNode& live = rock.addChild("Live");
    LibraryNode& deep = live.addChild("1999 Tour");
    EXPECT_EQ(NodeFolderPath(&root), "");
    EXPECT_EQ(NodeFolderPath(&rock), "Rock/");
    EXPECT_EQ(NodeFolderPath(&live), "Rock/Live/");
    EXPECT_EQ(NodeFolderPath(&deep), "Rock/Live/1999 Tour/");
    // Null is told apart from the root, whose path is empty.
    EXPECT_EQ(NodeFolderPath(nullptr), "/");
}

TEST_F(LibraryTreeBuild, BuildsEveryFolderAtAnyDepthSortedCaseSensitivelyAndSkipsFiles) {
    const QString lib = TestEnv::makeTempDir("lib") + "/PlayList/";
    // Needs a case-sensitive file system: "b" and "B" are two folders here. "a" and "b" come first
    // as parents of deeper paths.
    mkdirs(lib, {"b/x2/deep", "b/x1", "B", "a/Zed", "a/zed", "A", ".hidden", "alpha"});
    TestEnv::writeFile(lib + ".Play", "[Main]\r\nTitle=Root\r\n");
    TestEnv::writeFile(lib + "a/song.mp3", "not a folder");
    TestEnv::writeFile(lib + "b/x2/deep/.Play", "[Main]\r\n");

    const auto root = BuildPlayListTree(lib);

    EXPECT_EQ(root->Marker, 1);
    EXPECT_EQ(root->Caption, "Root");
    // The locale's comparison: letters before case, lower case first; hidden folders count.
    EXPECT_EQ(shape(*root), "Root(.hidden,a(zed,Zed),A,alpha,b(x1,x2(deep)),B)");
    for (const auto& c : root->Children) EXPECT_EQ(c->Marker, 0);
    expectRowsConsistent(*root);
    EXPECT_EQ(NodeFolderPath(child(*child(*child(*root, "b"), "x2"), "deep")), "b/x2/deep/");
}

TEST(ScanPlayListFolders, ALibraryThatCannotBeListedGivesTheRootAlone) {
    const QString missing = TestEnv::makeTempDir("lib") + "/PlayList/";
    EXPECT_EQ(shape(*BuildPlayListTree(missing)), "Root");

    // A library path that is a file is no folder either.
    const QString file = TestEnv::makeTempDir("lib") + "/PlayList";
    TestEnv::writeFile(file, "x");
    EXPECT_EQ(shape(*BuildPlayListTree(file + "/")), "Root");
}

TEST(ScanPlayListFolders, AnUnreadableFolderIsANodeWithNothingBelowIt) {
    if (geteuid() == 0) GTEST_SKIP() << "root lists every folder";
    const QString lib = TestEnv::makeTempDir("lib") + "/";
    mkdirs(lib, {"open/inner", "locked/inner"});
    // Mode 0 makes the folder impossible to list, while its parent still shows its name.
    ASSERT_EQ(chmod((lib + "locked").toLocal8Bit().constData(), 0), 0);
    const auto root = BuildPlayListTree(lib);
    // Given back before the check, as the folder could not be emptied and removed with mode 0.
    chmod((lib + "locked").toLocal8Bit().constData(), 0755);
    EXPECT_EQ(shape(*root), "Root(locked,open(inner))");
}

TEST(ScanPlayListFolders, SymbolicLinksBackIntoTheAncestryAreNotFollowed) {
    const QString lib = TestEnv::makeTempDir("lib") + "/PlayList/";
    const QString outside = TestEnv::makeTempDir("outside") + "/";
    mkdirs(lib, {"a/b"});
    mkdirs(outside, {"shared"});
    auto link = [](const QString& target, const QString& at) {
        ASSERT_EQ(symlink(target.toLocal8Bit().constData(), at.toLocal8Bit().constData()), 0);
    };
    link(lib, lib + "a/b/toRoot");             // back to the library root
    link("..", lib + "a/b/up");                // relative, back to a
    link(outside + "shared", lib + "ext");     // elsewhere: followed
    link(lib + "a", outside + "shared/back");  // from there into the library: followed once
    link(lib + "nowhere", lib + "dangling");   // no folder behind it: no node
    TestEnv::writeFile(outside + "file", "x");
    link(outside + "file", lib + "toFile");

    const auto root = BuildPlayListTree(lib);

    // toRoot and up lead to folders already on their own path, so they stay leaves. Under ext the
    // path is the library, then shared; a is not on it yet, so back is entered once, and b's links
    // end there again.
    EXPECT_EQ(shape(*root), "Root(a(b(toRoot,up)),ext(back(b(toRoot,up))))");
}

TEST(LibraryNode, TakingAndSortingKeepRowsInStep) {
    LibraryNode root;
    root.Marker = 1;
    for (const char* c : {"d", "c", "b", "a"}) root.addChild(c);
    root.Children[0]->addChild("inner");
    // Taking c from d, c, b, a moves b from row 2 to 1 and a from 3 to 2.
    auto taken = root.takeChild(1);
    EXPECT_EQ(taken->Caption, "c");
    EXPECT_EQ(taken->Parent, nullptr);
    expectRowsConsistent(root);
    SortLibraryLevel(root);
    EXPECT_EQ(shape(root), "(a,b,d(inner))");
    expectRowsConsistent(root);
    // The node itself counts: root, a, b, d and inner.
    EXPECT_EQ(root.subtreeSize(), 5);
}
