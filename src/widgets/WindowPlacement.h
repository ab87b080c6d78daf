#pragma once
#include <QSize>
#include <QString>

class QWidget;

// Keeps a window's position, size and show state (normal, minimised, maximised) in its own
// section of the settings store ("TForm1", "TOptForm"):
//   Geometry       the window's geometry as Qt saves it (byte value)
//   ShowCmd        "1" normal, "2" minimised, "3" maximised
//   PixelsPerInch  the screen's logical dots per inch when it was saved
// A stored position is applied only on a screen of the same pixels per inch; the show state in
// any case. Without a stored placement the window takes its designed size, centred on its
// screen (a dialog with a parent is centred over the parent, as Qt does).
class WindowPlacement {
public:
    /// `storeFile` empty: the program's own store.
    WindowPlacement(QWidget* window, QString section, QSize designedSize, QString storeFile = {});

    /// Stores the placement; called when the window's close is allowed. Returns false when the
    /// store could not be written (it is then kept as it was, whole). The caller passes that
    /// over: saving the settings, which writes the same file, reports it, and a placement must
    /// never keep a window from closing.
    bool save();
    /// Applies the stored placement at the window's first show; called at each show. Later
    /// shows (the window back from the tray) keep where the session put it, and its minimised
    /// state would send it straight back.
    void restore();

    enum ShowCmd { Normal = 1, Minimized = 2, Maximized = 3 };

private:
    QString storeFile() const;

    QWidget* window_;
    QString section_;
    QSize designedSize_;
    QString storeFile_;
    bool shownBefore_ = false;
};
