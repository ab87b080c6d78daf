// main() of every test program: isolates the process's environment before Qt starts,
// then runs the tests inside a QApplication on the offscreen platform.
#include <QApplication>
#include <QDir>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace TestEnv { void setHome(const QString&); }

namespace {
std::string makeHome() {
    const char* base = std::getenv("TMPDIR");
    std::string tmpl = std::string(base && *base ? base : "/tmp") + "/sonabel-test-XXXXXX";
    char* made = mkdtemp(tmpl.data());
    if (!made) std::abort();
    return made;
}

void isolate(const std::string& home) {
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
    setenv("XDG_DATA_HOME", (home + "/.local/share").c_str(), 1);
    setenv("XDG_CACHE_HOME", (home + "/.cache").c_str(), 1);
    setenv("XDG_STATE_HOME", (home + "/.local/state").c_str(), 1);
    const std::string runtime = home + "/runtime";
    mkdir(runtime.c_str(), 0700);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    if (!std::getenv("SONABEL_TEST_KEEP_DISPLAY")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // No stray session bus: tests that need one start their own.
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
}
}  // namespace

int main(int argc, char** argv) {
    const std::string home = makeHome();
    isolate(home);
    TestEnv::setHome(QString::fromStdString(home));
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    QApplication::setApplicationName("Sonabel");
    QApplication::setOrganizationName("Kestrane");
    const int rc = RUN_ALL_TESTS();
    QDir(QString::fromStdString(home)).removeRecursively();
    return rc;
}
