#pragma once
#include <QString>
#include <QStringList>

class ActionList;
class CommandGate;
class Mpris;
class PlayListLoading;

// Acts on a command line in the main window (options by their long names, then absolute
// paths, as handOverArguments makes it): adds the media files through the command gate, plays
// the first unless enqueued, runs the control options as MPRIS's commands, and with `raise`
// brings the window forward through Restore1.
class CommandLineRunner {
public:
    CommandLineRunner(CommandGate& gate, PlayListLoading& loading, Mpris& mpris, ActionList& actions);

    void run(const QStringList& arguments, bool raise, const QString& activationToken);

private:
    CommandGate& gate_;
    PlayListLoading& loading_;
    Mpris& mpris_;
    ActionList& actions_;
};
