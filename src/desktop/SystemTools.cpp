/*
 * Launches desktop sound tools as detached processes, choosing the first entry of an ordered list
 * that is found on PATH. Both actions go through startFirstInstalled and share `started_`, so a
 * tool opened by one is also recognised by the other when path and arguments match. Before a
 * repeated start, stillRuns checks the remembered process id against /proc, because an id alone
 * does not prove that the same program is still there.
 */
#include "desktop/SystemTools.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

#include <cerrno>
#include <csignal>

const std::vector<SoundTool>& SystemTools::VolumeTools() {
    static const std::vector<SoundTool> tools{
        {"pavucontrol", {}, true},
        {"pavucontrol-qt", {}, false},
        {"gnome-control-center", {"sound"}, false},
        {"systemsettings", {"kcm_pulseaudio"}, false},
    };
    return tools;
}

const std::vector<SoundTool>& SystemTools::MultimediaTools() {
    static const std::vector<SoundTool> tools{
        {"gnome-control-center", {"sound"}, false},
        {"systemsettings", {"kcm_pulseaudio"}, false},
        {"pavucontrol", {}, true},
    };
    return tools;
}

void SystemTools::VOLUMEExecute() { startFirstInstalled(VolumeTools()); }

void SystemTools::MULTIMEDIAExecute() { startFirstInstalled(MultimediaTools()); }

// List order is the preference. `chosen` is written just on success, so callers must test the
// returned path before using the index.
QString SystemTools::FirstInstalled(const std::vector<SoundTool>& tools, int* chosen) {
    for (size_t i = 0; i < tools.size(); ++i) {
        const QString path = QStandardPaths::findExecutable(tools[i].program);
        if (!path.isEmpty()) {
            if (chosen) *chosen = int(i);
            return path;
        }
    }
    return QString();
}

void SystemTools::startFirstInstalled(const std::vector<SoundTool>& tools) {
    int index = -1;
    const QString path = FirstInstalled(tools, &index);
    if (path.isEmpty()) return;
    const SoundTool& tool = tools[size_t(index)];
    // The arguments are part of the key, so one program opened on two different panels counts as
    // two tools.
    const QString key = (QStringList{path} + tool.arguments).join(' ');

    if (!tool.raisesItself) {
        const auto it = started_.find(key);
        if (it != started_.end() && stillRuns(it->second, path)) return;
    }

    QProcess process;
    process.setProgram(path);
    process.setArguments(tool.arguments);
    process.setWorkingDirectory(QDir::homePath());
    // The tool outlives this call and must not read from our own standard input.
    process.setStandardInputFile(QProcess::nullDevice());
    // Without our activation token the desktop does not pass the focus on to the tool.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("DESKTOP_STARTUP_ID");
    env.remove("XDG_ACTIVATION_TOKEN");
    process.setProcessEnvironment(env);
    qint64 pid = 0;
    // Recorded after a successful start alone; a new start under the same key replaces the older
    // id.
    if (process.startDetached(&pid)) started_[key] = pid;
}

bool SystemTools::stillRuns(qint64 pid, const QString& path) {
    // Signal 0 delivers nothing and just tests whether the process exists; EPERM means it exists
    // but belongs to someone else. Ids of 0 or below are refused first, because kill would take
    // them as process groups.
    if (pid <= 0 || (::kill(pid_t(pid), 0) != 0 && errno != EPERM)) return false;
    const QString proc = "/proc/" + QString::number(pid);
    // A finished tool that nobody reaped yet is a zombie, not a running tool.
    QFile stat(proc + "/stat");
    if (stat.open(QIODevice::ReadOnly)) {
        const QByteArray line = stat.readAll();
        // The line looks like "123 (name) S 1 ...". The name may itself contain spaces or
        // parentheses, so the last ')' is the one that ends it, and the state letter stands two
        // characters further on.
        const qsizetype close = line.lastIndexOf(')');
        if (close >= 0 && close + 2 < line.size() && line[close + 2] == 'Z') return false;
    }
    // The id may have gone to another program since: ours has the tool's path on its command
    // line (as the program, or as the script an interpreter runs).
    QFile cmdline(proc + "/cmdline");
    if (!cmdline.open(QIODevice::ReadOnly)) return false;
    // The kernel separates the arguments with NUL bytes, so each piece can be compared whole with
    // the path in its file-system encoding.
    const QList<QByteArray> args = cmdline.readAll().split('\0');
    const QByteArray wanted = QFile::encodeName(path);
    for (const QByteArray& arg : args)
        if (arg == wanted) return true;
    return false;
}
