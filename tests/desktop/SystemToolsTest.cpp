#include "desktop/SystemTools.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <gtest/gtest.h>

#include <csignal>

namespace {
// A temporary PATH holding only fake tools. Each fake appends its name and arguments to the
// log and, unless told to quit at once, keeps running until killed.
class FakeToolPath : public ::testing::Test {
protected:
    void SetUp() override {
        oldPath_ = qgetenv("PATH");
        bin_ = TestEnv::makeTempDir("bin");
        log_ = bin_ + "/started.log";
        // Only the fakes are on PATH; their "#!/bin/sh" needs no lookup.
        qputenv("PATH", bin_.toUtf8());
    }
    void TearDown() override {
        QTest::qWait(100);  // a fake that just started has noted its child by now
        for (const QByteArray& line : TestEnv::readFile(bin_ + "/pids").split('\n'))
            if (!line.isEmpty()) ::kill(line.toInt(), SIGKILL);
        qputenv("PATH", oldPath_);
    }
    void addTool(const QString& name, bool quitAtOnce = false) {
        // The fakes keep nothing of the test's output open, and note every process they are
        // made of, so that TearDown can end them all.
        const QString script =
            QString("#!/bin/sh\nexec >/dev/null 2>&1\necho $$ >> '%1/pids'\necho \"%2 $*\" >> '%3'\n")
                .arg(bin_, name, log_) +
            (quitAtOnce ? "" : QString("/bin/sleep 30 &\necho $! >> '%1/pids'\nwait\n").arg(bin_));
        TestEnv::writeFile(bin_ + "/" + name, script.toUtf8());
        QFile::setPermissions(bin_ + "/" + name, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QStringList started() const {
        QStringList lines = QString::fromUtf8(TestEnv::readFile(log_)).split('\n');
        lines.removeAll(QString());
        return lines;
    }
    // Waits until the log has `n` lines (the fakes write it a moment after their start).
    QStringList waitForStarts(int n) {
        for (int waited = 0; started().size() < n && waited < 5000; waited += 20) QTest::qWait(20);
        return started();
    }
    QByteArray oldPath_;
    QString bin_, log_;
};

TEST_F(FakeToolPath, VolumeStartsTheFirstInstalledMixerOnceWhileItRuns) {
    addTool("pavucontrol-qt");
    addTool("gnome-control-center");
    SystemTools tools;
    tools.VOLUMEExecute();
    EXPECT_EQ(waitForStarts(1), QStringList{"pavucontrol-qt "});
    tools.VOLUMEExecute();  // still runs: none started
    QTest::qWait(300);
    EXPECT_EQ(started().size(), 1);
}

TEST_F(FakeToolPath, MixerThatEndedIsStartedAgain) {
    addTool("pavucontrol-qt", /*quitAtOnce=*/true);
    SystemTools tools;
    tools.VOLUMEExecute();
    waitForStarts(1);
    QTest::qWait(200);  // it has ended by now
    tools.VOLUMEExecute();
    EXPECT_EQ(waitForStarts(2), (QStringList{"pavucontrol-qt ", "pavucontrol-qt "}));
}

TEST_F(FakeToolPath, SingleInstanceMixerIsAskedAgainToComeForward) {
    // pavucontrol answers a second start by raising its open window and ending the new one.
    addTool("pavucontrol");
    addTool("pavucontrol-qt");
    SystemTools tools;
    tools.VOLUMEExecute();
    tools.VOLUMEExecute();
    EXPECT_EQ(waitForStarts(2), (QStringList{"pavucontrol ", "pavucontrol "}));
}

TEST_F(FakeToolPath, MultimediaPrefersTheSoundSettingsWithTheirArguments) {
    addTool("pavucontrol");
    addTool("systemsettings");
    SystemTools tools;
    tools.MULTIMEDIAExecute();
    EXPECT_EQ(waitForStarts(1), QStringList{"systemsettings kcm_pulseaudio"});
    tools.MULTIMEDIAExecute();
    QTest::qWait(300);
    EXPECT_EQ(started().size(), 1);
    addTool("gnome-control-center");  // installed later: it comes first from now on
    tools.MULTIMEDIAExecute();
    EXPECT_EQ(waitForStarts(2).last(), "gnome-control-center sound");
}

TEST_F(FakeToolPath, NothingHappensWhenNoToolIsInstalled) {
    TestEnv::writeFile(bin_ + "/pavucontrol", "not executable");
    SystemTools tools;
    EXPECT_TRUE(SystemTools::FirstInstalled(SystemTools::VolumeTools()).isEmpty());
    tools.VOLUMEExecute();
    tools.MULTIMEDIAExecute();
    QTest::qWait(200);
    EXPECT_TRUE(started().isEmpty());
}
}  // namespace
