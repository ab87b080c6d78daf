/*
 * Runs the update check against an HTTP server on this machine and looks at the messages, the page
 * opened and the errors thrown. A test sets the server's reply, calls Checkforupdate1Click, which
 * returns when the check has ended, and then reads what the fake dialogs, shell and view recorded.
 * Only the fourth part of the version decides whether an answer is newer. The checking view has to
 * be hidden again after success, failure and error alike. The tests of the time limit wait for
 * real seconds.
 */
#include "desktop/UpdateCheck.h"
#include "desktop/HttpGet.h"
#include "platform/Error.h"
#include "support/RecordingShell.h"
#include "support/ScriptedDialogs.h"
#include "LocalHttpServer.h"

#include <QElapsedTimer>
#include <QTimer>
#include <gtest/gtest.h>

namespace {
// Records the dialog's visibility and what the server had seen when the dialog was shown.
class RecordingView : public CheckingView {
public:
    QStringList events;
    bool shown = false;
    void showChecking() override { shown = true; events << "show"; }
    void hideChecking() override { shown = false; events << "hide"; }
};

// The server stands before the addresses because its URL goes into them, and the check comes last
// because it is built from the rest. The running version ends in 15, the number the answers are
// measured against.
struct Fixture {
    ScriptedDialogs dialogs;
    RecordingShell shell;
    RecordingView view;
    LocalHttpServer server;
    DesktopAddresses addresses{"http://www.sonabel.example/", "support@sonabel.example",
                               server.url("/products/sonabel/update.php3")};
    UpdateCheck check{dialogs, shell, DirectHttpGet(), view, addresses, "1.0.0.15"};
};

TEST(UpdateCheck, NewerBuildShowsDownloadMessageThenOpensWebSite) {
    // A server script's output often ends with a line end: white space around the answer is
    // not part of the number.
    for (const char* answer : {"1.0.0.16", "1.0.0.16\r\n", "1.0.0.16\n", " \t1.0.0.16 \r\n\r\n"}) {
        Fixture f;
        f.server.body = answer;
        f.check.Checkforupdate1Click();
        ASSERT_EQ(f.server.requestLines, QStringList{"GET /products/sonabel/update.php3 HTTP/1.1"});
        EXPECT_EQ(f.view.events, (QStringList{"show", "hide"}));
        // Stops this test here if nothing was asked, since the next lines read the first entry.
        ASSERT_EQ(f.dialogs.asked.size(), 1u) << answer;
        EXPECT_EQ(f.dialogs.asked[0].text,
                  "Download a newer version of Sonabel from the web site http://www.sonabel.example/");
        EXPECT_EQ(f.dialogs.asked[0].caption, "Sonabel");
        EXPECT_EQ(f.dialogs.asked[0].icon, MsgIcon::Information);
        EXPECT_EQ(f.dialogs.asked[0].buttons, MsgButtons::Ok);
        EXPECT_EQ(f.shell.calls, QStringList{"open http://www.sonabel.example/"});
    }
}

TEST(UpdateCheck, SameOlderOrOnlyFirstPartsNewerSaysNoNewerVersion) {
    for (const char* answer : {"1.0.0.15", "1.0.0.14", "9.9.9.3", "1.0.0.15\r\n"}) {
        Fixture f;
        f.server.body = answer;
        f.check.Checkforupdate1Click();
        EXPECT_EQ(f.dialogs.messages(), QStringList{"No newer version available yet."}) << answer;
        EXPECT_EQ(f.dialogs.asked.at(0).caption, "Sonabel");
        EXPECT_TRUE(f.shell.calls.isEmpty()) << answer;
        EXPECT_EQ(f.view.events, (QStringList{"show", "hide"}));
    }
}

TEST(UpdateCheck, AnswerWithoutWholeBuildNumberThrowsConversionErrorAfterHiding) {
    // The number is what follows the third dot once white space around the whole answer is gone.
    // "2.0" has no such part, which leaves the empty text in the message. In the two-line answer
    // everything after that dot counts, so the second version is quoted too, with its line end
    // written as \r\n. A 404 page is read like any other answer.
    const struct { QByteArray body; int status; const char* message; } cases[] = {
        {"2.0", 200, "'' is not a valid integer value"},
        {"", 200, "'' is not a valid integer value"},
        // White space inside the answer stays part of what is read as the number.
        {"1.0.0. 16", 200, "' 16' is not a valid integer value"},
        {"1.0.0.16\r\n1.0.0.17\r\n", 200, "'16\\r\\n1.0.0.17' is not a valid integer value"},
        {"<html>Not found</html>", 404, "'' is not a valid integer value"},
    };
    for (const auto& c : cases) {
        Fixture f;
        f.server.body = c.body;
        f.server.status = c.status;
        try {
            f.check.Checkforupdate1Click();
            // Reached only when the check returned without throwing.
            ADD_FAILURE() << "no error for " << c.body.constData();
        } catch (const SonabelError& e) {
            EXPECT_EQ(e.message(), c.message);
        }
        EXPECT_EQ(f.view.events, (QStringList{"show", "hide"}));
        EXPECT_FALSE(f.view.shown);
        EXPECT_TRUE(f.dialogs.asked.empty());
        EXPECT_TRUE(f.shell.calls.isEmpty());
    }
}

TEST(UpdateCheck, ClosedPortGivesConnectionMessage) {
    Fixture f;
    quint16 closedPort;
    {
        // Port 0 lets the system pick a free port. The probe closes at the end of the block, so
        // the number is known but nothing listens there and the connection is refused.
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        closedPort = probe.serverPort();
    }
    f.check.setAddresses({"http://www.sonabel.example/", "x",
                          QString("http://127.0.0.1:%1/products/sonabel/update.php3").arg(closedPort)});
    f.check.Checkforupdate1Click();
    EXPECT_EQ(f.view.events, (QStringList{"show", "hide"}));
    ASSERT_EQ(f.dialogs.asked.size(), 1u);
    EXPECT_EQ(f.dialogs.asked[0].text, UpdateCheck::kConnectionMessage);
    EXPECT_EQ(f.dialogs.asked[0].caption, "Sonabel");
    EXPECT_TRUE(f.shell.calls.isEmpty());
}

TEST(UpdateCheck, SilentServerTimesOutWithConnectionMessageWhileWindowStaysResponsive) {
    Fixture f;
    f.server.silent = true;
    int ticks = 0;
    QTimer ticker;  // stands for the dialog's animation: it must keep moving
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start(100);
    QElapsedTimer clock;
    clock.start();
    f.check.Checkforupdate1Click();
    const qint64 waited = clock.elapsed();
    // The limit is 5 s; the bounds leave room for timer tolerance below and a slow machine above.
    EXPECT_GE(waited, 4500);
    EXPECT_LE(waited, 7000);
    // About 50 ticks fit into 5 s. A check that blocked the event loop would let hardly any
    // through.
    EXPECT_GE(ticks, 20);
    // A timeout does not lead to a second request.
    EXPECT_EQ(f.server.requestLines.size(), 1);
    EXPECT_EQ(f.dialogs.messages(), QStringList{UpdateCheck::kConnectionMessage});
    EXPECT_EQ(f.view.events, (QStringList{"show", "hide"}));
}

TEST(UpdateCheck, TricklingServerEndsAtTheWholeRequestLimitWithConnectionMessage) {
    Fixture f;
    f.server.body = "1.0.0.16" + QByteArray(52, ' ');
    f.server.trickleMs = 1000;  // each byte keeps the transfer alive: a minute in all
    QElapsedTimer clock;
    clock.start();
    f.check.Checkforupdate1Click();
    // The check allows 5 s; a loaded machine may add some, never the minute of the answer.
    EXPECT_LE(clock.elapsed(), 30000);
    EXPECT_EQ(f.dialogs.messages(), QStringList{UpdateCheck::kConnectionMessage});
    EXPECT_EQ(f.view.events, (QStringList{"show", "hide"}));
}

TEST(UpdateCheck, LongAnswerIsReadOnlyUpToTheLimit) {
    Fixture f;
    // The last part becomes 16 followed by thousands of zeros, too large for an integer, so the
    // check throws and quotes the part in its message.
    f.server.body = "1.0.0.16" + QByteArray(1024 * 1024, '0');
    try {
        f.check.Checkforupdate1Click();
        ADD_FAILURE();
    } catch (const SonabelError& e) {
        // The build part holds exactly what fitted into the 64 KiB read.
        EXPECT_TRUE(e.message().startsWith("'16000000"));
    }
    EXPECT_EQ(f.view.events, (QStringList{"show", "hide"}));
}

TEST(UpdateCheck, CommandDuringARunningCheckIsIgnored) {
    Fixture f;
    f.server.body = "1.0.0.15";
    bool nestedRan = false;
    // A second click arrives while the first check waits for the answer.
    QTimer::singleShot(0, [&] { f.check.Checkforupdate1Click(); nestedRan = true; });
    // The zero timer can fire only when the event loop turns, which happens inside this call while
    // it waits for the server.
    f.check.Checkforupdate1Click();
    // Without this, the counts of one below would also hold if the second click had never come.
    EXPECT_TRUE(nestedRan);
    EXPECT_EQ(f.server.requestLines.size(), 1);
    EXPECT_EQ(f.dialogs.messages().size(), 1);
}
}  // namespace
