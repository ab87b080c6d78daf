// Program entry: the application object, the five windows, the message loop.
#include "frame/AppPaths.h"
#include "frame/AppWindows.h"
#include "platform/Dialogs.h"
#include "platform/DesktopShell.h"
#include "platform/DeferredPlayerDevice.h"
#include "platform/MediaModule.h"

#include <QApplication>
#include <QMessageBox>
#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        std::fputs("Sonabel needs a graphical session (no DISPLAY or WAYLAND_DISPLAY is set); "
                   "try: xvfb-run build/sonabel\n", stderr);
        return 1;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName("Sonabel");
    QApplication::setOrganizationName("Kestrane");
    QApplication::setApplicationDisplayName("Sonabel");
    // The window's application id (Wayland) names the installed sonabel.desktop, as the
    // media-player interface's DesktopEntry does: the desktop ties window, entry and player.
    QGuiApplication::setDesktopFileName("sonabel");
    // Hidden in the tray, closing a dialog must not end the program: only closing the main
    // window does (it quits the application itself).
    QApplication::setQuitOnLastWindowClosed(false);
    try {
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
        windows.Form1->show();
        return app.exec();
    } catch (const std::exception& e) {
        // A start-up that failed is told to the user and, by the exit code, to the caller.
        QMessageBox::critical(nullptr, "Sonabel", QString::fromLocal8Bit(e.what()));
        return 1;
    }
}
