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

bool holdsLineBreak(const QString& s) {
    return s.contains(u'\n') || s.contains(u'\r');
}

// A target named in a message on one line: a line break as "\n", a byte that is not text as
// "\xE9".
QString namedInMessage(const QString& target) {
    QString named = FileNames::escaped(target);
    named.replace(u'\n', QLatin1String("\\n"));
    named.replace(u'\r', QLatin1String("\\r"));
    return named;
}

bool looksLikeUri(const QString& target) {
    return target.contains(QLatin1String("://")) || target.startsWith(QLatin1String("file:"));
}

// The local path a file: URI names, or empty with `refusal` naming the URI. Only this host's
// files: no host or "localhost"; and only an absolute path (file:/path or file:///path).
QString localPathOfUri(const QString& uri, QString* refusal) {
    const QUrl url(uri);
    const QString host = url.host();
    if (!url.isValid() || !url.isLocalFile() || !(host.isEmpty() || host == QLatin1String("localhost"))) {
        *refusal = QStringLiteral("Not a local file: %1").arg(namedInMessage(uri));
        return {};
    }
    const QString path = FileNames::pathOfUrl(url);  // the bytes the URI names
    // The system reads a name up to its first NUL: the rest would be dropped, and another
    // file, or the folder above, opened instead.
    if (path.contains(QChar(0))) {
        *refusal = QStringLiteral("A file name cannot hold a NUL byte: %1").arg(namedInMessage(uri));
        return {};
    }
    if (!path.startsWith(u'/')) {
        *refusal = QStringLiteral("No such file or folder: %1").arg(namedInMessage(uri));
        return {};
    }
    return path;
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
        // A name of a file or folder is that one, whatever it starts with ("file:x.wav").
        if (!FileNames::exists(base.absoluteFilePath(target)) && looksLikeUri(target)) {
            QString refusal;
            path = localPathOfUri(target, &refusal);
            if (!refusal.isEmpty()) {
                out.problems << refusal;
                continue;
            }
        }
        // Asked by the path's own bytes (FileNames.h); named as "\xE9" where a byte is not text.
        const QString given = base.absoluteFilePath(path);
        const QString absolute = QDir::cleanPath(given);
        const QString named = namedInMessage(target);
        if (holdsLineBreak(path)) {
            // A play list stores one name a line: neither this file nor a folder's could be kept.
            out.problems << QStringLiteral("A play list cannot store a name with a line break: "
                                           "%1").arg(named);
        } else if (!FileNames::exists(given)) {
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
