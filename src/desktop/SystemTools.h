#pragma once
#include <QString>
#include <QStringList>
#include <map>
#include <vector>

// The desktop's sound tools, started for the actions VOLUME ("Volume Control") and MULTIMEDIA
// ("Control Panel -> Multimedia").
struct SoundTool {
    QString program;          // looked up on PATH
    QStringList arguments;
    bool raisesItself;        // single-instance: a second start only brings the first forward
};

class SystemTools {
public:
    /// pavucontrol, pavucontrol-qt, then the desktop's sound settings (GNOME, KDE).
    static const std::vector<SoundTool>& VolumeTools();
    /// The desktop's sound settings (GNOME, KDE), then pavucontrol.
    static const std::vector<SoundTool>& MultimediaTools();

    /// Starts the first installed volume tool. Nothing happens and nothing is reported when
    /// none is installed or the start fails. A tool that raises itself is started again (that
    /// brings its window forward); any other tool that this object started and that still runs
    /// is not started a second time. Returns at once: the tool runs on its own, started without
    /// the activation token of our window, so the desktop need not hand it the focus.
    void VOLUMEExecute();
    /// The same with the multimedia panel's tools.
    void MULTIMEDIAExecute();

    /// The absolute path of the first tool of `tools` found on PATH, or empty; `chosen` is its
    /// index then.
    static QString FirstInstalled(const std::vector<SoundTool>& tools, int* chosen = nullptr);

private:
    void startFirstInstalled(const std::vector<SoundTool>& tools);
    static bool stillRuns(qint64 pid, const QString& path);

    // Tools this object started: command line → process id.
    std::map<QString, qint64> started_;
};
