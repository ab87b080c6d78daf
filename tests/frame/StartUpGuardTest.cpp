// The program's exit code around its start-up and message loop: the loop's own code is the
// program's, and a start-up that throws is told to the user and ends with 1.
#include "frame/StartUpGuard.h"
#include "platform/Error.h"

#include <QCoreApplication>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace {
TEST(StartUpGuard, TheExitCodeIsTheLoopsOrOneWhenStartUpThrows) {
    struct Case {
        const char* what;
        std::function<int()> startAndRun;
        int exitCode;
        QStringList told;
    };
    // The real message loop, ended from inside as the program's own quit or exit does.
    const auto loopEndingWith = [](int code) {
        return [code] {
            QTimer::singleShot(0, [code] { QCoreApplication::exit(code); });
            return QCoreApplication::exec();
        };
    };
    const Case cases[] = {
        {"the loop quits", loopEndingWith(0), 0, {}},
        {"the loop ends with a code", loopEndingWith(3), 3, {}},
        {"the window cannot be made",
         [] () -> int { throw SonabelError("Sonabel cannot find its module libsonabel-media.so."); },
         1, {"Sonabel cannot find its module libsonabel-media.so."}},
        {"any other failure", [] () -> int { throw std::runtime_error("out of range"); }, 1,
         {"out of range"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QStringList told;
        const int exitCode =
            RunStartUpGuarded(c.startAndRun, [&](const QString& failure) { told << failure; });
        EXPECT_EQ(exitCode, c.exitCode);
        EXPECT_EQ(told, c.told);
    }
}
}  // namespace
