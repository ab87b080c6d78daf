// Program entry: the command line, one program per session, the application object, the
// five windows, the message loop.
#include "desktop/CommandLine.h"
#include "frame/AppPaths.h"
#include "frame/AppWindows.h"
#include "frame/StartUpGuard.h"
#include "widgets/QtDialogs.h"
#include "system/DesktopShell.h"
#include "system/DeferredPlayerDevice.h"
#include "platform/FileNames.h"
#include "system/MediaModule.h"
#include "system/SessionInstance.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QTimer>
#include <cstdio>

namespace {
void say(FILE* to, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), to);
    if (!text.endsWith('\n')) std::fputc('\n', to);
}
}  // namespace

int main(int argc, char** argv) {
    // The command line is read before anything touches a window system: --help, --version and
    // a hand-over to the Sonabel already running need no display.
    QStringList arguments;
    // Kept whole: a file name need not be UTF-8 (FileNames.h).
    for (int i = 1; i < argc; ++i) arguments << FileNames::decode(QByteArray(argv[i]));
    const CommandLine line = parseCommandLine(arguments);
    if (!line.error.isEmpty()) {
        say(stderr, QStringLiteral("sonabel: %1 (sonabel --help lists the options)").arg(line.error));
        return 2;
    }
    if (line.help) {
        say(stdout, commandLineHelp());
        return 0;
    }
    if (line.version) {
        say(stdout, commandLineVersion());
        return 0;
    }
    const OpenTargets targets = resolveTargets(line.targets, QDir::currentPath());
    for (const QString& problem : targets.problems) say(stderr, "sonabel: " + problem);
    if (!line.targets.isEmpty() && targets.paths.isEmpty() && line.controls.isEmpty()) return 1;
    const QStringList handOver = handOverArguments(line, targets.paths);

    // One Sonabel per session: a later launch hands its arguments over and ends.
    SessionInstance instance;
    QString token = qEnvironmentVariable("XDG_ACTIVATION_TOKEN");
    if (token.isEmpty()) token = qEnvironmentVariable("DESKTOP_STARTUP_ID");
    // The launch waits for the answer however long it takes: one that gave up could not tell
    // whether its files were added after all.
    const auto stillWaiting = [] { say(stderr, "sonabel: waiting for the Sonabel already running to answer"); };
    switch (instance.claimOrHandOver(handOver, token, stillWaiting)) {
    case SessionInstance::Outcome::HandedOver:
        return 0;
    case SessionInstance::Outcome::NoAnswer:
        say(stderr, "sonabel: the Sonabel already running did not take the arguments: " + instance.error());
        return 1;
    case SessionInstance::Outcome::First:
    case SessionInstance::Outcome::NoBus:
        break;
    }

    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        std::fputs("Sonabel needs a graphical session (no DISPLAY or WAYLAND_DISPLAY is set); "
                   "try: xvfb-run build/sonabel\n", stderr);
        return 1;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName("Sonabel");
    QApplication::setOrganizationName("Kestrane");
    // No application display name: Qt would add " — Sonabel" to every window title, the
    // playing title too, which must read as the task bar and the tray hint show it.
    // The window's application id (Wayland) names the installed sonabel.desktop, as the
    // media-player interface's DesktopEntry does: the desktop ties window, entry and player.
    QGuiApplication::setDesktopFileName("sonabel");
    // Hidden in the tray, closing a dialog must not end the program: only closing the main
    // window does (it quits the application itself).
    QApplication::setQuitOnLastWindowClosed(false);
    // A start-up that fails is told to the user and, by the exit code, to the caller.
    return RunStartUpGuarded([&] {
        QtDialogs dialogs;
        DesktopShell shell;
        // MPlayer plays through the system's default output and shows pictures on pnVIDEO;
        // SlavePlayer only measures lengths, so it never needs the sound output. Both are
        // made, with GStreamer loaded, when they are first used.
        PlayerDeviceOptions playing;
        playing.audioSink = QStringLiteral("autoaudiosink");
        playing.deliverFrames = true;
        DeferredPlayerDevice mplayer(playing, MediaModuleFactory());
        mplayer.setObjectName("MPlayer");
        PlayerDeviceOptions measuring;
        measuring.audioSink = QStringLiteral("fakesink sync=true");
        measuring.lengthFromHeaders = true;
        DeferredPlayerDevice slave(measuring, MediaModuleFactory());
        slave.setObjectName("SlavePlayer");
        AppWindows windows(AppServices{dialogs, shell, &mplayer, &slave, AppPaths::programDir()});
        dialogs.setParent(windows.Form1.get());
        shell.setDialogParent(windows.Form1.get());
        MainWindow* form = windows.Form1.get();
        form->show();
        // Once the window's start-up steps are done: this launch's own arguments, then those
        // of every later launch.
        QTimer::singleShot(0, form, [&instance, form, handOver] {
            if (!handOver.isEmpty()) form->runCommandLine(handOver, false);
            instance.serve(*form);
        });
        return app.exec();
    }, [](const QString& failure) { QMessageBox::critical(nullptr, "Sonabel", failure); });
}
