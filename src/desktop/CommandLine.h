#pragma once
#include <QString>
#include <QStringList>

// The program's command line: sonabel [options] [FILE|FOLDER|URI ...]. Reading it needs no
// application object and no window system, so --help and --version work without a display.
struct CommandLine {
    bool help = false;
    bool version = false;
    QString error;         // the parser's complaint (an unknown option); empty when none
    bool enqueue = false;  // add without interrupting what plays
    /// The control options in the order given: "play", "pause", "play-pause", "stop",
    /// "previous", "next".
    QStringList controls;
    QStringList targets;   // files, folders and file:// URIs as given
};

/// Reads `arguments` (without the program name).
CommandLine parseCommandLine(const QStringList& arguments);
/// The text of --help.
QString commandLineHelp();
/// The text of --version: "Sonabel 1.0.0.15".
QString commandLineVersion();

// The targets as absolute local paths of files and folders, checked one by one.
struct OpenTargets {
    QStringList paths;     // absolute paths of media files and of folders holding media files
    QStringList problems;  // one message per target that was skipped, naming it
};

/// Makes each target absolute (relative paths from `workingDir`, file:// URIs as the desktop
/// entry's %U hands them) and keeps the media files and the folders that hold media files. A
/// target that names a file is that file; a URI names a file of this host (no host, or
/// "localhost") by an absolute path, and one that decodes to a NUL byte is refused, as is any
/// name with a line break, which a play list cannot store.
OpenTargets resolveTargets(const QStringList& targets, const QString& workingDir);

/// The arguments another Sonabel acts on as this process would: the options by their long
/// names in the given order, then the absolute paths.
QStringList handOverArguments(const CommandLine& line, const QStringList& absolutePaths);
