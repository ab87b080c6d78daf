#include "frame/CommandLineRunner.h"

#include "browser/MediaFiles.h"
#include "core/CommandGate.h"
#include "desktop/CommandLine.h"
#include "desktop/Mpris.h"
#include "frame/ActionList.h"
#include "playlists/PlayListLoading.h"

CommandLineRunner::CommandLineRunner(CommandGate& gate, PlayListLoading& loading, Mpris& mpris,
                                     ActionList& actions)
    : gate_(gate), loading_(loading), mpris_(mpris), actions_(actions) {}

void CommandLineRunner::run(const QStringList& arguments, bool raise, const QString& activationToken) {
    const CommandLine line = parseCommandLine(arguments);
    if (!line.error.isEmpty() || line.help || line.version) return;  // the launch answered those
    gate_.run(ActsOn::PlayList, [&] {
        // The launch checked and named what it could not use; what vanished since is left out.
        const QStringList files = MediaFilesOf(line.targets);
        if (!files.isEmpty()) loading_.AddFilesAt(files, -1, !line.enqueue);
    });
    // The control options act as MPRIS's commands do (they run the keys' actions), in order.
    for (const QString& c : line.controls) {
        if (c == QLatin1String("play")) mpris_.play();
        else if (c == QLatin1String("pause")) mpris_.pause();
        else if (c == QLatin1String("play-pause")) mpris_.playPause();
        else if (c == QLatin1String("stop")) mpris_.stop();
        else if (c == QLatin1String("previous")) mpris_.previous();
        else if (c == QLatin1String("next")) mpris_.next();
    }
    if (!raise) return;
    // On Wayland a window comes forward only with the token the desktop gave that launch.
    if (!activationToken.isEmpty()) qputenv("XDG_ACTIVATION_TOKEN", activationToken.toUtf8());
    actions_.run("Restore1");
}
