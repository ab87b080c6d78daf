#pragma once
#include <QObject>
#include <QString>

// The program title: the main window's title (which the task bar shows) and the tray icon's
// hint, always set together. An empty text stands for the product name "Sonabel".
class ProgramTitle : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    void SetProgramTitle(const QString& text);
    /// The program title as last set ("Sonabel" before any).
    const QString& text() const { return text_; }

signals:
    /// The title was set: the main window shows it as its title, the tray icon as its hint.
    void changed(const QString& text);

private:
    QString text_ = QStringLiteral("Sonabel");
};
