#pragma once
#include <QLibrary>
#include <QString>
#include <QStringList>

// One of the program's own modules (libsonabel-<name>.so). The parts that need large
// libraries — GStreamer, TagLib and the network layer — live in modules that are loaded when
// they are first used, so the program starts without them in memory.
class ProgramModule {
public:
    /// `folders` are searched in order; ProgramModuleFolders() gives the program's own.
    ProgramModule(QString name, QStringList folders);

    /// Loads the module on the first call (it stays loaded until the process ends) and
    /// resolves `symbol` in it. Throws SonabelError naming the module and the reason.
    QFunctionPointer resolve(const char* symbol);

    QString fileName() const { return QStringLiteral("libsonabel-%1.so").arg(name_); }

private:
    QString name_;
    QStringList folders_;
    QLibrary library_;
};

/// Where the program's modules are: the program's own folder (a build), then its library
/// folder (an installation).
QStringList ProgramModuleFolders();
