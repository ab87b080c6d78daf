// Reading the command line and checking its targets, without a window.
#include "browser/MediaFiles.h"
#include "desktop/CommandLine.h"
#include "platform/FileNames.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QUrl>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {
struct ParseCase {
    // Arguments without the program name, so the first item is already an option or a target.
    QStringList args;
    bool enqueue;
    // Controls are held under one name whatever the spelling: "-p" and "--play" both become
    // "play". Short "-u" is pause, since "-p" is taken by play.
    QStringList controls;
    QStringList targets;
};

TEST(CommandLine, OptionsControlsAndTargets) {
    // Short options may be bundled: "-tsr" is read as -t, -s and -r, in that order.
    const ParseCase cases[] = {
        {{}, false, {}, {}},
        {{"a.wav", "b/"}, false, {}, {"a.wav", "b/"}},
        {{"-e", "album"}, true, {}, {"album"}},
        {{"--enqueue", "file:///m/a.wav"}, true, {}, {"file:///m/a.wav"}},
        // Controls keep their order, short or long, repeats included.
        {{"-f", "--pause", "-p"}, false, {"next", "pause", "play"}, {}},
        {{"-tsr"}, false, {"play-pause", "stop", "previous"}, {}},
        {{"--play-pause", "--stop", "--previous", "--next", "-u"}, false,
         {"play-pause", "stop", "previous", "next", "pause"}, {}},
        // After "--" a name that looks like an option is a file.
        {{"-e", "--", "-f.wav"}, true, {}, {"-f.wav"}},
    };
    for (const ParseCase& c : cases) {
        // Puts the case's arguments into every failure message of this round.
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const CommandLine line = parseCommandLine(c.args);
        EXPECT_TRUE(line.error.isEmpty()) << line.error.toStdString();
        EXPECT_FALSE(line.help || line.version);
        EXPECT_EQ(line.enqueue, c.enqueue);
        EXPECT_EQ(line.controls, c.controls);
        EXPECT_EQ(line.targets, c.targets);
    }
}

TEST(CommandLine, HelpVersionAndUnknownOptions) {
    EXPECT_TRUE(parseCommandLine({"-h"}).help);
    EXPECT_TRUE(parseCommandLine({"--help"}).help);
    EXPECT_TRUE(parseCommandLine({"-v"}).version);
    EXPECT_TRUE(parseCommandLine({"--version"}).version);
    EXPECT_EQ(commandLineVersion(), "Sonabel 1.0.0.15");
    const QString help = commandLineHelp();
    EXPECT_TRUE(help.startsWith("Usage: sonabel [options] [FILE|FOLDER|URI ...]")) << help.toStdString();
    for (const char* o : {"--enqueue", "--play", "--pause", "--play-pause", "--stop", "--previous", "--next"})
        EXPECT_TRUE(help.contains(QLatin1String(o))) << o;

    // A bad option comes back as text in the result, named without its dashes, so the caller
    // decides how to show it.
    EXPECT_EQ(parseCommandLine({"--bogus", "a.wav"}).error, "Unknown option 'bogus'.");
    EXPECT_EQ(parseCommandLine({"-x"}).error, "Unknown option 'x'.");
}

// Builds a folder tree with media at the top, in a folder and one level deeper, plus a folder
// without media and an empty one. The files all hold the same bytes, so it is the name and not the
// content that gets notes.txt refused.
class Targets : public ::testing::Test {
protected:
    Targets() {
        dir = TestEnv::makeTempDir("targets");
        for (const char* f : {"one.wav", "notes.txt", "album/b.mp3", "album/a.wav", "album/cover.jpg",
                              "album/inner/deep.wav", "words/readme.txt", "odd name #1.wav"})
            TestEnv::writeFile(dir + "/" + f, "RIFF");
        // No file is written below this folder, so it has to be made explicitly.
        QDir().mkpath(dir + "/empty");
    }
    QString dir;
};

TEST_F(Targets, RelativePathsAndFileUrisBecomeAbsoluteAndBadOnesAreNamed) {
    // Full encoding turns the space into %20 and the # into %23. A bare # would start the URL's
    // fragment and cut the name short.
    const QString uri = QUrl::fromLocalFile(dir + "/odd name #1.wav").toString(QUrl::FullyEncoded);
    const OpenTargets t = resolveTargets(
        {"one.wav", "./album/", uri, "missing.wav", "notes.txt", "words", "empty", "http://host/x.mp3",
         dir + "/one.wav"},
        dir);
    // Good targets keep their order and repeats, so one.wav appears twice, and "./album/" is
    // reduced to a plain absolute path. A bad target adds a problem but does not stop the ones
    // after it.
    EXPECT_EQ(t.paths, QStringList({dir + "/one.wav", dir + "/album", dir + "/odd name #1.wav",
                                    dir + "/one.wav"}));
    EXPECT_EQ(t.problems, QStringList({"No such file or folder: missing.wav", "Not a media file: notes.txt",
                                       "No media files in folder: words", "No media files in folder: empty",
                                       "Not a local file: http://host/x.mp3"}));
}

// A URI names exactly one local file or folder, or is refused by name: a NUL byte would end the
// name at the system's call (naming another file, or a folder), and a host other than this one
// is not a local file. An argument that is the name of a file is that file, whatever it starts
// with.
TEST_F(Targets, AUriNamesOneLocalFileOrIsRefusedByName) {
    TestEnv::writeFile(dir + "/file:x.wav", "RIFF");
    TestEnv::writeFile(dir + "/x.wav", "RIFF");
    TestEnv::writeFileAt(dir.toUtf8() + "/two\nlines.wav", "RIFF");
    const QString root = "file://" + QUrl::toPercentEncoding(dir, "/");
    struct Case {
        QString target;
        QString path;     // the path it names, or empty when refused
        QString problem;  // the message that names it when refused
    };
    const Case cases[] = {
        {root + "/one.wav", dir + "/one.wav", {}},
        {"file://localhost" + QUrl::toPercentEncoding(dir, "/") + "/one.wav", dir + "/one.wav", {}},
        {"file:" + QUrl::toPercentEncoding(dir, "/") + "/one.wav", dir + "/one.wav", {}},
        {"file:x.wav", dir + "/file:x.wav", {}},
        {root + "/one.wav%00.mp3", {}, "A file name cannot hold a NUL byte: " + root + "/one.wav%00.mp3"},
        {root + "/album%00/x.mp3", {}, "A file name cannot hold a NUL byte: " + root + "/album%00/x.mp3"},
        {root + "/two%0Alines.wav", {},
         "A play list cannot store a name with a line break: " + root + "/two%0Alines.wav"},
        {dir + "/two\nlines.wav", {},
         "A play list cannot store a name with a line break: " + dir + "/two\\nlines.wav"},
        {"file://music" + QUrl::toPercentEncoding(dir, "/") + "/one.wav", {},
         "Not a local file: file://music" + QUrl::toPercentEncoding(dir, "/") + "/one.wav"},
        {"file:album/a.wav", {}, "No such file or folder: file:album/a.wav"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target.toStdString());
        const OpenTargets t = resolveTargets({c.target}, dir);
        EXPECT_EQ(t.paths, c.path.isEmpty() ? QStringList{} : QStringList{c.path});
        EXPECT_EQ(t.problems, c.problem.isEmpty() ? QStringList{} : QStringList{c.problem});
    }
}

TEST_F(Targets, AFolderGivesItsOwnMediaFilesInTheFileListsOrder) {
    // The folder is not searched deeper, so inner/deep.wav stays out, and a.wav comes before b.mp3
    // although it was written later. Names that are missing or not media are dropped silently
    // here, where resolveTargets would report them.
    EXPECT_EQ(MediaFilesOf({dir + "/album", dir + "/one.wav", dir + "/notes.txt", dir + "/gone.wav"}),
              QStringList({dir + "/album/a.wav", dir + "/album/b.mp3", dir + "/one.wav"}));
}

TEST_F(Targets, NamesThatAreNotUtf8AreNamedAndNeverTakenForOthers) {
    // "caf\xE9.wav" and the folder "m\xFCsik" (Latin-1); beside the file, the name a lossy
    // decoding of it would give.
    const QByteArray raw = dir.toUtf8() + "/caf\xe9.wav";
    TestEnv::writeFileAt(raw, "RIFF");
    // With this file present, a lossy decoding would find the wrong file instead of merely
    // failing, so the mistake would show up in t.paths.
    TestEnv::writeFileAt(dir.toUtf8() + "/caf\xef\xbf\xbd.wav", "RIFF");
    // The system call takes the folder name as raw bytes, with no conversion from a QString in
    // between.
    ASSERT_EQ(::mkdir((dir.toUtf8() + "/m\xfcsik").constData(), 0755), 0);
    TestEnv::writeFileAt(dir.toUtf8() + "/m\xfcsik/a.wav", "RIFF");
    const QString odd = FileNames::decode(raw);  // as main() reads the argument
    // Built by hand so that %E9 stands for the single byte in the file name; the same letter in
    // UTF-8 would be %C3%A9. The "/" argument keeps the slashes of the path unescaped.
    const QString uri = "file://" + QUrl::toPercentEncoding(dir, "/") + "/caf%E9.wav";
    const OpenTargets t = resolveTargets({odd, uri, FileNames::decode(dir.toUtf8() + "/m\xfcsik")}, dir);
    EXPECT_TRUE(t.paths.isEmpty()) << t.paths.join("|").toStdString();
    const QString refused = "A play list cannot store a name that is not UTF-8 text: ";
    // A path is shown with its odd byte spelled out as \xE9, while a URI is repeated as it was
    // given.
    EXPECT_EQ(t.problems, QStringList({refused + dir + "/caf\\xE9.wav", refused + uri,
                                       refused + dir + "/m\\xFCsik"}));

    // Dropped: the URL names the file's own bytes, and the file is found by them.
    EXPECT_EQ(LocalPathsOf({QUrl::fromEncoded(uri.toUtf8())}), QStringList{odd});
    // Only resolveTargets refuses such a name; MediaFilesOf still accepts it.
    EXPECT_EQ(MediaFilesOf({odd}), QStringList{odd});
}

TEST(CommandLine, HandOverNamesEveryOptionAndEndsOptionsBeforeThePaths) {
    CommandLine line = parseCommandLine({"-e", "-u", "x.wav"});
    // The paths passed in replace the targets that were parsed, so x.wav is absent from the
    // result. Options are written in their long form, "-u" as "--pause".
    const QStringList args = handOverArguments(line, {"/m/-x.wav", "/m/album"});
    EXPECT_EQ(args, QStringList({"--enqueue", "--pause", "--", "/m/-x.wav", "/m/album"}));
    // The running program reads them back as this launch meant them.
    const CommandLine back = parseCommandLine(args);
    EXPECT_TRUE(back.enqueue);
    EXPECT_EQ(back.controls, QStringList({"pause"}));
    EXPECT_EQ(back.targets, QStringList({"/m/-x.wav", "/m/album"}));
    // With no options and no paths even the "--" is left out.
    EXPECT_TRUE(handOverArguments(parseCommandLine({}), {}).isEmpty());
}
}  // namespace
