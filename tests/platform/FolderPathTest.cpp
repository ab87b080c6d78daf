/*
 * Checks how a typed path becomes a folder path: normalize tidies an absolute path and closes it
 * with a slash, and resolveCase finds the folder on disk whose name fits. An empty string is the
 * refusal of both.
 */
#include "platform/FolderPath.h"

#include "support/TestEnv.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {
TEST(FolderPath, NormalizeAddsSlashAndRefusesNonPaths) {
    EXPECT_EQ(FolderPath::normalize("/a/b"), "/a/b/");
    // The double slash shrinks to one and "b/.." cancels out, leaving /a/c/.
    EXPECT_EQ(FolderPath::normalize("/a//b/../c/"), "/a/c/");
    EXPECT_EQ(FolderPath::normalize("/"), "/");
    EXPECT_EQ(FolderPath::normalize("?"), "");
    EXPECT_EQ(FolderPath::normalize(""), "");
    EXPECT_EQ(FolderPath::normalize("relative/dir"), "");
}

TEST(FolderPath, ResolveCaseExactThenUniqueCaseless) {
    const QString base = TestEnv::makeTempDir("case");
    QDir().mkpath(base + "/Music/Rock");
    QDir().mkpath(base + "/Both");
    QDir().mkpath(base + "/BOTH");
    TestEnv::writeFile(base + "/Notes", "a file, not a folder");

    EXPECT_EQ(FolderPath::resolveCase(base + "/Music/Rock"), base + "/Music/Rock/");
    EXPECT_EQ(FolderPath::resolveCase(base + "/music/rOCK/"), base + "/Music/Rock/");
    // Exact wins over the caseless candidates; a caseless match of two is refused.
    EXPECT_EQ(FolderPath::resolveCase(base + "/BOTH"), base + "/BOTH/");
    // Both and BOTH fit equally well and neither is exact, so no choice is made.
    EXPECT_EQ(FolderPath::resolveCase(base + "/both"), "");
    // Notes fits apart from case, but it is a file.
    EXPECT_EQ(FolderPath::resolveCase(base + "/notes"), "");
    EXPECT_EQ(FolderPath::resolveCase(base + "/Music/Jazz"), "");
    EXPECT_EQ(FolderPath::resolveCase("/"), "/");
}
}  // namespace
