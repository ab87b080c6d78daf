#pragma once
#include "platform/Shell.h"

#include <QStringList>

// A shell that records each request ("verb path") instead of starting programs.
// The trash is real: moveToRecycleBin hands the path to the real implementation when one is
// given, so tests can check the trash of their temporary home.
class RecordingShell : public Shell {
public:
    QStringList calls;
    Shell* realTrash = nullptr;
    bool propertiesAnswer = true;

    void open(const QString& p) override { calls << "open " + p; }
    void print(const QString& p) override { calls << "print " + p; }
    void explore(const QString& p) override { calls << "explore " + p; }
    bool showProperties(const QString& p) override {
        calls << "properties " + p;
        return propertiesAnswer;
    }
    bool moveToRecycleBin(const QString& p) override {
        calls << "trash " + p;
        return realTrash ? realTrash->moveToRecycleBin(p) : false;
    }
};
