#pragma once
#include <QString>
#include <functional>

class QWidget;

// The program title: the main window's title (which the task bar shows) and the tray icon's
// hint, always set together. An empty text stands for the product name "Sonabel".
class ProgramTitle {
public:
    /// `window` carries the title; it may be null in tests that only read text().
    explicit ProgramTitle(QWidget* window) : window_(window) {}

    /// Receives the tray icon's hint on every change; set by the tray when it exists.
    std::function<void(const QString&)> trayHint;

    void SetProgramTitle(const QString& text);
    /// The program title as last set ("Sonabel" before any).
    const QString& text() const { return text_; }

private:
    QWidget* window_;
    QString text_ = QStringLiteral("Sonabel");
};
