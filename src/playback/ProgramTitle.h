#pragma once
#include <QString>
#include <functional>

// The program title: the main window's title (which the task bar shows) and the tray icon's
// hint, always set together. An empty text stands for the product name "Sonabel".
class ProgramTitle {
public:
    /// `showOnWindow` puts the text on the main window's title; it may be empty in tests that
    /// only read text().
    explicit ProgramTitle(std::function<void(const QString&)> showOnWindow = {})
        : showOnWindow_(std::move(showOnWindow)) {}

    /// Receives the tray icon's hint on every change; set by the tray when it exists.
    std::function<void(const QString&)> trayHint;

    void SetProgramTitle(const QString& text);
    /// The program title as last set ("Sonabel" before any).
    const QString& text() const { return text_; }

private:
    std::function<void(const QString&)> showOnWindow_;
    QString text_ = QStringLiteral("Sonabel");
};
