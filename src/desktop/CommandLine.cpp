#include "desktop/CommandLine.h"

#include "Version.h"
#include "browser/MediaFiles.h"
#include "core/MediaKinds.h"
#include "platform/FileNames.h"

#include <QCommandLineParser>
#include <QDir>
#include <QUrl>

namespace {
struct ControlOption {
    const char* shortName;
    const char* longName;
    const char* description;
};

// The same commands as the keys of the running player.
constexpr ControlOption controlOptions[] = {
    {"p", "play", "Play (resume when paused)."},
    {"u", "pause", "Pause what plays."},
    {"t", "play-pause", "Pause what plays, or play."},
    {"s", "stop", "Stop."},
    {"r", "previous", "Play the previous entry."},
    {"f", "next", "Play the next entry."},
};

// The parser of the options; QCommandLineParser needs no application object for parse().
struct Parser {
    QCommandLineParser p;
    Parser() {
        p.setApplicationDescription(
            "Sonabel plays music, videos and audio CDs from your play lists.\n"
            "Files and folders given are added to the current play list and the first of\n"
            "them plays. A Sonabel already running receives them and comes forward.");
        p.setSingleDashWordOptionMode(QCommandLineParser::ParseAsCompactedShortOptions);
        p.addOption({{"h", "help"}, "Show this help and exit."});
        p.addOption({{"v", "version"}, "Show the version and exit."});
        p.addOption({{"e", "enqueue"}, "Add the files without interrupting what plays."});
        for (const ControlOption& o : controlOptions)
            p.addOption({{o.shortName, o.longName}, o.description});
        p.addPositionalArgument("FILE|FOLDER|URI", "Media files, folders of media files or "
                                "file:// URIs to add to the play list.", "[FILE|FOLDER|URI ...]");
    }
};

bool isControl(const QString& name) {
    for (const ControlOption& o : controlOptions)
        if (name == QLatin1String(o.shortName) || name == QLatin1String(o.longName)) return true;
    return false;
}

QString longNameOf(const QString& name) {
    for (const ControlOption& o : controlOptions)
        if (name == QLatin1String(o.shortName)) return QString::fromLatin1(o.longName);
    return name;
}

bool holdsMedia(const QString& folder) {
    return !MediaFilesOf({folder}).isEmpty();
}
}  // namespace

CommandLine parseCommandLine(const QStringList& arguments) {
    Parser parser;
    CommandLine line;
    if (!parser.p.parse(QStringList{QStringLiteral("sonabel")} + arguments)) {
        line.error = parser.p.errorText();
        return line;
    }
    line.help = parser.p.isSet("help");
    line.version = parser.p.isSet("version");
    line.enqueue = parser.p.isSet("enqueue");
    // optionNames() lists the options in the order they were given, repeats included.
    for (const QString& name : parser.p.optionNames())
        if (isControl(name)) line.controls << longNameOf(name);
    line.targets = parser.p.positionalArguments();
    return line;
}

QString commandLineHelp() {
    // The parser names the program from the application object, which may not exist yet (or
    // be a test's): the command is sonabel.
    QString text = Parser().p.helpText();
    const qsizetype options = text.indexOf(QLatin1String(" [options]"));
    if (text.startsWith(QLatin1String("Usage: ")) && options > 0)
        text.replace(7, options - 7, QStringLiteral("sonabel"));
    return text;
}

QString commandLineVersion() {
    return QStringLiteral("Sonabel %1").arg(QStringLiteral(SONABEL_VERSION));
}

OpenTargets resolveTargets(const QStringList& targets, const QString& workingDir) {
    OpenTargets out;
    const QDir base(workingDir);
    for (const QString& target : targets) {
        QString path = target;
        if (target.contains(QLatin1String("://")) || target.startsWith(QLatin1String("file:"))) {
            const QUrl url(target);
            if (!url.isValid() || !url.isLocalFile()) {
                out.problems << QStringLiteral("Not a local file: %1").arg(target);
                continue;
            }
            path = FileNames::pathOfUrl(url);  // the bytes the URI names
        }
        // Asked by the path's own bytes (FileNames.h); named as "\xE9" where a byte is not text.
        const QString given = base.absoluteFilePath(path);
        const QString absolute = QDir::cleanPath(given);
        const QString named = FileNames::escaped(target);
        if (!FileNames::exists(given)) {
            out.problems << QStringLiteral("No such file or folder: %1").arg(named);
        } else if (FileNames::holdsRawBytes(absolute)) {
            // A play list is UTF-8 text: neither this file nor a folder's files could be kept.
            out.problems << QStringLiteral("A play list cannot store a name that is not UTF-8 "
                                           "text: %1").arg(named);
        } else if (FileNames::isFolder(given)) {
            if (holdsMedia(absolute)) out.paths << absolute;
            else out.problems << QStringLiteral("No media files in folder: %1").arg(named);
        } else if (!FileNames::isFile(given) || !HasMediaExtension(absolute)) {
            out.problems << QStringLiteral("Not a media file: %1").arg(named);
        } else {
            out.paths << absolute;
        }
    }
    return out;
}

QStringList handOverArguments(const CommandLine& line, const QStringList& absolutePaths) {
    QStringList args;
    if (line.enqueue) args << QStringLiteral("--enqueue");
    for (const QString& c : line.controls) args << "--" + c;
    // After "--" nothing is an option, whatever a path begins with.
    if (!absolutePaths.isEmpty()) args << QStringLiteral("--") << absolutePaths;
    return args;
}
