#include "platform/FileExistence.h"

#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

// Whatever the batch (listing a folder or asking per path), the answers are QFileInfo::exists's.
TEST(FileExistence, AnswersAsQFileInfoForListedAndSingleFolders) {
    const QString dir = TestEnv::makeTempDir("exist");
    const QString small = TestEnv::makeTempDir("few");
    std::vector<QString> paths;
    for (int i = 0; i < 40; ++i) {
        const QString name = QString::fromUtf8("Tr\u00E4ck %1.mp3").arg(i);
        if (i % 3) TestEnv::writeFile(dir + "/" + name, "x");
        paths.push_back(dir + "/" + name);  // two in three exist
    }
    QDir().mkpath(dir + "/sub");
    QFile::link(dir + "/Tr\u00E4ck 1.mp3", dir + "/link to file");
    QFile::link(dir + "/nowhere", dir + "/dangling");
    TestEnv::writeFile(small + "/one.wav", "x");
    for (const QString& p :
         {dir + "/sub", dir + "/link to file", dir + "/dangling", dir + "/SUB", dir + "/./sub",
          dir + "/sub/../Tr\u00E4ck 1.mp3", dir + "//Tr\u00E4ck 1.mp3", dir + "/sub/",
          small + "/one.wav", small + "/two.wav", QString("relative.mp3"), QString(),
          QString("/"), dir + "/gone folder/a.mp3"})
        paths.push_back(p);
    for (int i = 0; i < 20; ++i) paths.push_back(dir + QString("/missing folder/%1.mp3").arg(i));
    // A folder far larger than the paths asked in it: not listed to its end.
    const QString big = TestEnv::makeTempDir("big");
    for (int i = 0; i < 1000; ++i) TestEnv::writeFile(big + QString("/%1.mp3").arg(i), "x");
    for (int i = 0; i < 40; ++i) paths.push_back(big + QString("/%1.mp3").arg(i * 50));  // half exist

    const std::vector<bool> got = ExistingPaths(paths);
    ASSERT_EQ(got.size(), paths.size());
    int existing = 0;
    for (size_t i = 0; i < paths.size(); ++i) {
        EXPECT_EQ(got[i], QFileInfo::exists(paths[i])) << paths[i].toStdString();
        existing += got[i];
    }
    EXPECT_GT(existing, 46);  // the checks above were not all "missing"
}
