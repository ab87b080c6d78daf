#pragma once
#include "system/GioTrash.h"
#include "platform/Shell.h"

#include <QStringList>

// A shell that records each request ("verb path") instead of starting programs.
// The trash is real: moveToTrash hands the path to GIO's trash of the test's private home (or
// to `realTrash` when one is given), so tests can check what landed there. A print goes on to
// `realPrinter` when one is given (a DesktopShell with a print command of the test's).
class RecordingShell : public Shell {
public:
    QStringList calls;
    Shell* realTrash = nullptr;
    Shell* realPrinter = nullptr;
    bool trashFails = false;  // moveToTrash answers Failed and moves nothing
    bool propertiesAnswer = true;

    void open(const QString& p) override { calls << "open " + p; }
    void print(const QString& p) override {
        calls << "print " + p;
        if (realPrinter) realPrinter->print(p);
    }
    void explore(const QString& p) override { calls << "explore " + p; }
    bool showProperties(const QString& p) override {
        calls << "properties " + p;
        return propertiesAnswer;
    }
    TrashOutcome moveToTrash(const QString& p) override {
        calls << "trash " + p;
        if (trashFails) return {TrashOutcome::Failed, QStringLiteral("refused by the test")};
        return realTrash ? realTrash->moveToTrash(p) : GioTrashItem(p);
    }
};
