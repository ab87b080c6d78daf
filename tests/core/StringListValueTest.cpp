/*
 * Checks the conversion between a list of strings and the byte value that keeps it in the
 * settings, one line per item. Reading takes CR, LF or CR LF as a line end and stops at the first
 * zero byte, while saving ends each item with CR LF. Bytes that are not UTF-8 come through a load
 * and save unchanged. An empty list is stored by removing the value.
 */
#include "core/StringListValue.h"
#include "platform/Error.h"
#include "platform/FileNames.h"
#include "platform/SettingsStore.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

// A line end closes an item and does not open another: "one" plus CR LF is one item, and CR LF
// alone is one empty item. Only CR directly followed by LF counts as a single end, so LF CR leaves
// an empty item between its two ends.
TEST(StringListValue, SplitsAtEveryKindOfLineEndAndStopsAtAZeroByte) {
    struct Case {
        const char* what;
        // Cases with a zero byte inside pass their length, because an array built from a bare
        // literal would already end at that byte and never reach the code under test.
        QByteArray bytes;
        QStringList items;
    };
    const Case cases[] = {
        {"two paths with CR LF", "/home/a/\r\n/mnt/b c/\r\n", {"/home/a/", "/mnt/b c/"}},
        {"lone LF", "one\ntwo", {"one", "two"}},
        {"lone CR", "one\rtwo", {"one", "two"}},
        {"CR LF CR LF", "one\r\n\r\ntwo", {"one", "", "two"}},
        {"LF CR is two line ends", "one\n\rtwo", {"one", "", "two"}},
        {"bytes after a zero byte", QByteArray("one\r\ntwo\0three\r\n", 17), {"one", "two"}},
        {"zero byte first", QByteArray("\0one\r\n", 6), {}},
        {"last line without line end", "one\r\ntwo", {"one", "two"}},
        {"only a line end", "\r\n", {""}},
        {"empty", "", {}},
        {"UTF-8", "/home/m\xc3\xbcller/\r\n", {QString::fromUtf8("/home/m\xc3\xbcller/")}},
        {"a folder name that is not UTF-8 (Latin-1)", "/srv/m\xfcsik/\r\n",
         {FileNames::decode(QByteArray("/srv/m\xfcsik/"))}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplitStringList(c.bytes), c.items) << c.what;
}

TEST(StringListValue, StoreRoundTripGivesBackTheSameBytes) {
    const QString path = TestEnv::makeTempDir("list") + "/Kestrane/Sonabel.conf";
    // A folder whose name is not UTF-8 keeps its bytes, so its bookmark still leads there.
    const QByteArray bytes = "/home/user/Music/\r\n/media/cd/\r\n/srv/m\xfcsik/\r\n";
    {
        // Each stage opens its own store on the same path after the previous one has committed and
        // gone, so the value has to outlive the object that wrote it.
        SettingsStore store(path);
        store.writeBytes("Bookmarks", bytes);
        store.commit();
    }
    QStringList items;
    {
        SettingsStore store(path);
        items = LoadStringList(store, "Bookmarks");
        EXPECT_EQ(items, (QStringList{"/home/user/Music/", "/media/cd/",
                                      FileNames::decode(QByteArray("/srv/m\xfcsik/"))}));
        SaveStringList(store, "Bookmarks", items);
        store.commit();
    }
    SettingsStore store(path);
    EXPECT_EQ(store.readBytes("Bookmarks"), bytes);
    EXPECT_EQ(store.valueSize("Bookmarks"), bytes.size());
}

TEST(StringListValue, AnEmptyListDeletesTheValueAndAMissingValueLoadsEmpty) {
    const QString path = TestEnv::makeTempDir("list") + "/Kestrane/Sonabel.conf";
    SettingsStore store(path);
    EXPECT_TRUE(LoadStringList(store, "Bookmarks").isEmpty());
    SaveStringList(store, "Bookmarks", {"/a/"});
    EXPECT_EQ(store.readBytes("Bookmarks"), QByteArray("/a/\r\n"));
    SaveStringList(store, "Bookmarks", {});
    // A size of -1 means that the value does not exist, unlike a stored value of 0 bytes. Both
    // load as an empty list.
    EXPECT_EQ(store.valueSize("Bookmarks"), -1);
    store.writeBytes("Bookmarks", "");
    EXPECT_TRUE(LoadStringList(store, "Bookmarks").isEmpty());  // 0 bytes: no items
}

TEST(StringListValue, ATextValueIsAnInvalidType) {
    const QString path = TestEnv::makeTempDir("list") + "/Kestrane/Sonabel.conf";
    // Written by hand as a plain text line, because writeBytes would store the value with the type
    // that LoadStringList accepts.
    TestEnv::writeFile(path, "[General]\nBookmarks=/home/\n");
    SettingsStore store(path);
    try {
        LoadStringList(store, "Bookmarks");
        FAIL() << "no error";
    } catch (const SonabelError& e) {
        EXPECT_EQ(e.message(), "Invalid data type for 'Bookmarks'");
    }
}
