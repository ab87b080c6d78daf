// The program's command line as a user types it: what it prints, and its exit codes, with no
// display at all where no window is needed.
#include "support/TestEnv.h"
#include "ProgramRun.h"

#include <QDir>
#include <QUrl>
#include <gtest/gtest.h>

namespace {
// No window system of any kind: no X display, no Wayland display, no platform chosen.
QProcessEnvironment noDisplay() {
    return ProgramRun::environment(
        {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"QT_QPA_PLATFORM", ""}});
}

TEST(Launch, HelpAndVersionPrintAndEndWithoutADisplay) {
    for (const char* option : {"-h", "--help"}) {
        const ProgramRun::Result r = ProgramRun::run({option}, noDisplay());
        EXPECT_EQ(r.exitCode, 0) << option << r.err.toStdString();
        EXPECT_TRUE(r.out.startsWith("Usage: sonabel [options] [FILE|FOLDER|URI ...]\n")) << r.out.toStdString();
        EXPECT_TRUE(r.out.contains("-e, --enqueue")) << r.out.toStdString();
        EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
    }
    for (const char* option : {"-v", "--version"}) {
        const ProgramRun::Result r = ProgramRun::run({option}, noDisplay());
        EXPECT_EQ(r.exitCode, 0) << option;
        EXPECT_EQ(r.out, "Sonabel 1.0.0.15\n");
        EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
    }
}

TEST(Launch, BadArgumentsAreNamedWithTheirExitCode) {
    const QString dir = TestEnv::makeTempDir("launch");
    TestEnv::writeFile(dir + "/notes.txt", "just words\n");
    TestEnv::writeFile(dir + "/t1.wav", "RIFF");
    const QString uri = "file://" + QUrl::toPercentEncoding(dir, "/");
    struct Case {
        QStringList args;
        int exitCode;
        QString err;
    };
    const Case cases[] = {
        {{"--bogus", "notes.txt"}, 2, "sonabel: Unknown option 'bogus'. (sonabel --help lists the options)\n"},
        {{"-k"}, 2, "sonabel: Unknown option 'k'. (sonabel --help lists the options)\n"},
        {{"missing.wav"}, 1, "sonabel: No such file or folder: missing.wav\n"},
        {{"notes.txt"}, 1, "sonabel: Not a media file: notes.txt\n"},
        {{"missing.wav", dir + "/notes.txt"}, 1,
         "sonabel: No such file or folder: missing.wav\nsonabel: Not a media file: " + dir + "/notes.txt\n"},
        // The NUL would end the name at t1.wav, or at the folder.
        {{uri + "/t1.wav%00.mp3"}, 1, "sonabel: A file name cannot hold a NUL byte: " + uri + "/t1.wav%00.mp3\n"},
        {{uri + "%00/t1.wav"}, 1, "sonabel: A file name cannot hold a NUL byte: " + uri + "%00/t1.wav\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        // Bad arguments are answered before any window: no display is needed for them either.
        const ProgramRun::Result r = ProgramRun::run(c.args, noDisplay(), dir);
        EXPECT_EQ(r.exitCode, c.exitCode);
        EXPECT_EQ(r.err, c.err);
        EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
    }
}
}  // namespace
