/*
 * Runs the update check with its GET supplied by a module looked up in a list of folders, once
 * where the module is present and once where it is not. The fixture joins the check to a local
 * server and to recording dialogs, shell and view, so each test can compare what was asked, shown
 * and opened.
 */
#include "desktop/HttpModule.h"
#include "desktop/UpdateCheck.h"
#include "support/ErrorOf.h"
#include "support/RecordingShell.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnv.h"
#include "LocalHttpServer.h"

#include <gtest/gtest.h>

namespace {
class RecordingView : public CheckingView {
public:
    // One list for both calls, so that their order can be checked as well as their number.
    QStringList events;
    void showChecking() override { events << "show"; }
    void hideChecking() override { events << "hide"; }
};

struct Fixture {
    explicit Fixture(QStringList moduleFolders)
        : check{dialogs, shell, HttpModuleGet(std::move(moduleFolders)), view, addresses,
                "1.0.0.15"} {}
    // Members are initialised in the order of declaration: server has to come before addresses,
    // which calls server.url(), and check has to stay last because its constructor is given the
    // others.
    ScriptedDialogs dialogs;
    RecordingShell shell;
    RecordingView view;
    LocalHttpServer server;
    DesktopAddresses addresses{"http://www.sonabel.example/", "support@sonabel.example",
                               server.url("/products/sonabel/update.php3")};
    UpdateCheck check;
};
}  // namespace

// The update check as the program runs it: its GET goes through the network module.
TEST(HttpModule, UpdateCheckAsksTheServerThroughTheModule) {
    Fixture f({QStringLiteral(SONABEL_MODULE_BUILD_DIR)});
    f.server.body = "1.0.0.16";
    f.check.Checkforupdate1Click();
    EXPECT_EQ(f.server.requestLines, QStringList{"GET /products/sonabel/update.php3 HTTP/1.1"});
    EXPECT_EQ(f.dialogs.messages(),
              QStringList{"Download a newer version of Sonabel from the web site "
                          "http://www.sonabel.example/"});
}

TEST(HttpModule, MissingModuleIsReportedAfterTheDialogIsHiddenAndTheCheckCanRunAgain) {
    // A folder without the module, so the lookup fails before any request is sent.
    Fixture f({TestEnv::home()});
    const QString expected =
        QString("Sonabel cannot find its module libsonabel-http.so (looked in %1).")
            .arg(TestEnv::home());
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(errorOf([&] { f.check.Checkforupdate1Click(); }), expected);
        EXPECT_TRUE(f.server.requestLines.isEmpty());
        EXPECT_TRUE(f.dialogs.asked.empty());
    }
    // Each "hide" is recorded although the call ends in an error; without it the dialog would stay
    // on screen.
    EXPECT_EQ(f.view.events, (QStringList{"show", "hide", "show", "hide"}));
}
