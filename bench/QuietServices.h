#pragma once
// The window's services for benchmarks that run the real window: nothing may block on a
// question or reach the desktop.
#include "platform/Dialogs.h"
#include "platform/Shell.h"

#include <cstdio>

struct QuietDialogs : Dialogs {
    int messageBox(const QString& text, const QString&, MsgIcon, MsgButtons) override {
        std::printf("  (message: %s)\n", qPrintable(text));
        return ModalResult::Ok;
    }
    bool inputBox(const QString&, const QString&, QString&) override { return false; }
    std::optional<QString> openFile(const OpenFileRequest&) override { return std::nullopt; }
    int showModal(QDialog&) override { return ModalResult::Cancel; }
    void beep() override {}
};

struct NoShell : Shell {
    void open(const QString&) override {}
    void print(const QString&) override {}
    void explore(const QString&) override {}
    bool showProperties(const QString&) override { return false; }
    TrashOutcome moveToTrash(const QString&) override { return {TrashOutcome::Failed, "no shell"}; }
};
