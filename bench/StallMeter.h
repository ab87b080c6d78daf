#pragma once
// The longest freeze a user feels: a 10 ms timer ticks on the UI thread while an operation
// runs; the figure is the longest gap between two ticks (10 ms is no stall at all).
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>

class StallMeter {
public:
    StallMeter() {
        tick_.setInterval(10);
        tick_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&tick_, &QTimer::timeout, [this] { note(); });
    }
    void start() {
        longest_ = 0;
        last_.restart();
        tick_.start();
    }
    qint64 stop() {
        note();
        tick_.stop();
        return longest_;
    }

private:
    void note() {
        longest_ = std::max(longest_, last_.elapsed());
        last_.restart();
    }
    QTimer tick_;
    QElapsedTimer last_;
    qint64 longest_ = 0;
};

struct Figures {
    double returnedMs = 0;  // until the operation returned: the window answers again
    double doneMs = 0;      // until `done` held
    qint64 stallMs = 0;
};

/// Runs `op` as a handler runs it, then the event loop until `done` holds.
inline Figures measure(StallMeter& meter, const std::function<void()>& op,
                       const std::function<bool()>& done = [] { return true; }) {
    meter.start();
    QCoreApplication::processEvents();
    QElapsedTimer wall;
    wall.start();
    op();
    Figures f;
    f.returnedMs = wall.nsecsElapsed() / 1e6;
    while (!done()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    f.doneMs = wall.nsecsElapsed() / 1e6;
    QCoreApplication::processEvents();
    f.stallMs = meter.stop();
    return f;
}

inline void print(const char* what, const Figures& f, bool twoTimes = false) {
    if (twoTimes)
        std::printf("  %-34s usable after %8.1f ms, done after %8.1f ms, longest stall %6lld ms\n",
                    what, f.returnedMs, f.doneMs, static_cast<long long>(f.stallMs));
    else
        std::printf("  %-34s %8.1f ms, longest stall %6lld ms\n", what, f.doneMs,
                    static_cast<long long>(f.stallMs));
}

/// This process's resident memory in KiB (VmRSS), 0 when it cannot be read.
long residentKiB();
