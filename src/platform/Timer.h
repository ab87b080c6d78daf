#pragma once
#include <QObject>
#include <QTimer>

// A window timer as the program uses it: a period and an enabled flag.
// Enabling (re)starts the full period; a period of 0 never fires.
class Timer : public QObject {
    Q_OBJECT
public:
    explicit Timer(int intervalMs = 1000, QObject* parent = nullptr);

    int interval() const { return interval_; }
    void setInterval(int ms);
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    /// True while the timer is enabled with a period that can fire.
    bool isRunning() const { return timer_.isActive(); }

signals:
    void timeout();

private:
    void restart();

    QTimer timer_;
    int interval_;
    bool enabled_ = false;
};
