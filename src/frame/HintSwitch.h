#pragma once
#include <QObject>

class QWidget;

// Whether a window shows hints (tool tips) over its controls. Qt has no such switch per
// window, so a filter on the application drops the tool-tip events of the window's widgets
// while hints are off. Status-bar tips are not affected.
class HintSwitch : public QObject {
    Q_OBJECT
public:
    /// Turns the hints of `window` and everything inside it on or off.
    static void setShowHints(QWidget* window, bool on);
    /// True unless setShowHints(window, false) is in force.
    static bool showsHints(const QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit HintSwitch(QWidget* window);
    QWidget* window_;
    bool on_ = true;
};
