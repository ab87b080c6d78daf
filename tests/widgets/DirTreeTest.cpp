/*
 * Tests a folder tree against real folders in a temporary place: selecting by path, rereading
 * after changes on disk, links that loop, and the folder under a drag. The selected folder is
 * reported with a closing slash, so the expected texts carry one, and "?" is the answer before a
 * selection exists. Change signals are counted to tell a real change of selection from a request
 * that led nowhere new. The loop test also walks the model itself to see how far it expands.
 */
#include "widgets/DirTree.h"
#include "widgets/DirTreeModel.h"

#include "support/TestEnv.h"

#include <QDir>
#include <QDragMoveEvent>
#include <QFile>
#include <QMimeData>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <unistd.h>

namespace {
// The closing slash matches the form in which the tree reports its folders.
QString home() { return TestEnv::home() + "/"; }

// Counts a node and everything below it, reading each node's children first because they are
// loaded on demand. The limit shrinks by what was already counted, so the recursion ends even if a
// looping link kept expanding. The count is exact for trees well under the limit.
int countNodes(DirTreeModel* m, DirNode* n, int limit) {
    m->ensureRead(n);
    int count = 1;
    for (auto& c : n->children) {
        if (count > limit) break;
        count += countNodes(m, c.get(), limit - count);
    }
    return count;
}

TEST(DirTree, RootsAreTheFileSystemRootAndHome) {
    DirTree tree;
    const QStringList roots = tree.rootPaths();
    // Further roots may follow these two, so only the minimum is asserted before indexing.
    ASSERT_GE(roots.size(), 2);
    EXPECT_EQ(roots[0], "/");
    EXPECT_EQ(roots[1], home());
    EXPECT_EQ(tree.Directory(), "?");
}

TEST(DirTree, SetDirectoryMatchesExactlyThenWithoutCase) {
    const QString base = TestEnv::makeTempDir("tree");
    QDir().mkpath(base + "/Music/Rock");
    QDir().mkpath(base + "/.hidden/inner");
    // Two names that differ only in case: "twin" equals neither exactly and matches both without
    // case, so it must select nothing. This needs a file system that tells case apart.
    QDir().mkpath(base + "/Twin");
    QDir().mkpath(base + "/TWIN");
    DirTree tree;
    QSignalSpy changes(&tree, &DirTree::OnChange);

    tree.setDirectory(base + "/Music/Rock");
    EXPECT_EQ(tree.Directory(), base + "/Music/Rock/");
    EXPECT_EQ(changes.count(), 1);

    // Either text differs from the folder on disk only in the case of the part below `base`; the
    // first also ends in a slash.
    tree.setDirectory(base.toLower() == base ? base + "/music/ROCK/" : base + "/music/rock");
    EXPECT_EQ(tree.Directory(), base + "/Music/Rock/");  // same folder: no change reported
    EXPECT_EQ(changes.count(), 1);

    // Hidden folders can be selected by path as well.
    tree.setDirectory(base + "/.hidden/inner/");
    EXPECT_EQ(tree.Directory(), base + "/.hidden/inner/");
    EXPECT_EQ(changes.count(), 2);

    // Missing, ambiguous, "?" and relative texts change nothing.
    for (const QString& bad : {base + "/Music/Jazz", base + "/twin", QString("?"), QString("Music")})
        tree.setDirectory(bad);
    EXPECT_EQ(tree.Directory(), base + "/.hidden/inner/");
    EXPECT_EQ(changes.count(), 2);

    tree.setDirectory("/");
    // The root is a single slash, with no second one added.
    EXPECT_EQ(tree.Directory(), "/");
}

TEST(DirTree, RereadTreeReselectsOrFallsBackToTheRoot) {
    const QString base = TestEnv::makeTempDir("reread");
    QDir().mkpath(base + "/keep");
    QDir().mkpath(base + "/gone");
    DirTree tree;
    QSignalSpy changes(&tree, &DirTree::OnChange);

    tree.setDirectory(base + "/keep");
    tree.RereadTree();
    EXPECT_EQ(tree.Directory(), base + "/keep/");
    EXPECT_EQ(changes.count(), 2);  // the selection, then the reselection after the rebuild

    QDir().mkpath(base + "/keep/new");  // a folder made since is found after the reread
    tree.setDirectory(base + "/keep/new");
    EXPECT_EQ(tree.Directory(), base + "/keep/new/");

    tree.setDirectory(base + "/gone");
    ASSERT_TRUE(QDir(base + "/gone").removeRecursively());
    tree.RereadTree();
    EXPECT_EQ(tree.Directory(), home());  // the root the folder was under
}

TEST(DirTree, LinksBackIntoTheirAncestryNeverExpand) {
    const QString base = TestEnv::makeTempDir("loop");
    QDir().mkpath(base + "/a/b");
    // The target is resolved from the link's own folder, a/b, so "up" leads to "a", which is its
    // own ancestor.
    ASSERT_EQ(symlink("..", QFile::encodeName(base + "/a/b/up").constData()), 0);
    // An absolute link this time, leading from inside "a" back to `base`.
    ASSERT_EQ(symlink(QFile::encodeName(base).constData(), QFile::encodeName(base + "/a/top").constData()), 0);
    DirTree tree;
    tree.setDirectory(base + "/a/b/up");
    EXPECT_EQ(tree.Directory(), base + "/a/b/up/");
    tree.setDirectory(base + "/a/b/up/b");  // exists on disk, but the looping link stays shut
    EXPECT_EQ(tree.Directory(), base + "/a/b/up/");

    tree.setDirectory(base);
    DirTreeModel* m = tree.dirModel();
    DirNode* node = m->node(tree.currentIndex());
    ASSERT_TRUE(node);
    // Both links count as nodes without children. Had one been opened, the walk would have gone
    // round until the limit and come out far above 5.
    EXPECT_EQ(countNodes(m, node, 1000), 5);  // base, a, b, up, top
}

TEST(DirTree, DropTargetFolderFollowsTheDrag) {
    const QString base = TestEnv::makeTempDir("drop");
    QDir().mkpath(base + "/target");
    DirTree tree;
    // The row has a usable rectangle only once the tree has a size and is shown.
    tree.resize(300, 400);
    tree.show();
    tree.setDirectory(base + "/target");
    const QRect r = tree.visualRect(tree.currentIndex());
    ASSERT_TRUE(r.isValid());

    QStringList seen;
    bool accept = true;
    QObject::connect(&tree, &DirTree::OnDragOver, [&](QDragMoveEvent* e) {
        // Read inside the signal, because the target must already be set when a listener decides
        // whether to accept.
        seen << tree.DropTargetFolder();
        if (accept) e->acceptProposedAction();
    });
    QMimeData mime;
    mime.setText("x");
    QDragEnterEvent enter(r.center(), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    // Item views receive drag events on their viewport, so the events are sent there and not to
    // the tree.
    QCoreApplication::sendEvent(tree.viewport(), &enter);
    QDragMoveEvent move(r.center(), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(tree.viewport(), &move);
    // One entry after an enter and a move: the enter alone does not ask the listener.
    EXPECT_EQ(seen, QStringList({base + "/target/"}));
    EXPECT_TRUE(move.isAccepted());

    QDragLeaveEvent leave;
    QCoreApplication::sendEvent(tree.viewport(), &leave);
    // Leaving clears the target, so no stale folder remains for a later drop.
    EXPECT_EQ(tree.DropTargetFolder(), "");

    // Near the lower edge of the 400 pixel high tree, below its rows.
    QDragMoveEvent nowhere(QPoint(5, 395), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(tree.viewport(), &nowhere);
    EXPECT_EQ(seen.size(), 1);  // no folder under the pointer: nobody asked
    EXPECT_FALSE(nowhere.isAccepted());
}
}  // namespace
