#pragma once
#include <QString>
#include <functional>

class QObject;

// The program title: the main window's title (which the task bar shows) and the tray icon's
// hint, always set together. An empty text stands for the product name "Sonabel".
class ProgramTitle {
public:
    /// `window` (the main window) carries the title in its windowTitle property; it may be null
    /// in tests that only read text().
    explicit ProgramTitle(QObject* window) : window_(window) {}

    /// Receives the tray icon's hint on every change; set by the tray when it exists.
    std::function<void(const QString&)> trayHint;

    void SetProgramTitle(const QString& text);
    /// The program title as last set ("Sonabel" before any).
    const QString& text() const { return text_; }

private:
    QObject* window_;
    QString text_ = QStringLiteral("Sonabel");
};
