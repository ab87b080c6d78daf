// Program entry: the application object, the five windows, the message loop.
#include "frame/AppPaths.h"
#include "frame/AppWindows.h"
#include "platform/Dialogs.h"
#include "platform/Shell.h"

#include <QApplication>
#include <QMessageBox>
#include <cstdio>
#include <exception>

namespace {
// Until the desktop shell lands, requests to the desktop go nowhere.
class NoShell : public Shell {
public:
    void open(const QString&) override {}
    void print(const QString&) override {}
    void explore(const QString&) override {}
    bool showProperties(const QString&) override { return false; }
    bool moveToRecycleBin(const QString&) override { return false; }
};
}  // namespace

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
    try {
        QtDialogs dialogs;
        NoShell shell;
        AppWindows windows(AppServices{dialogs, shell, nullptr, nullptr, AppPaths::programDir()});
        dialogs.setParent(windows.Form1.get());
        windows.Form1->show();
        app.exec();
    } catch (const std::exception& e) {
        QMessageBox::critical(nullptr, "Sonabel", QString::fromLocal8Bit(e.what()));
    }
    return 0;
}
