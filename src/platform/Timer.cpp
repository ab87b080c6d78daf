/*
 * Keeps a period and an enabled flag and restarts one QTimer from them; a period set while
 * disabled waits for setEnabled(true).
 */
#include "platform/Timer.h"

Timer::Timer(int intervalMs, QObject* parent) : QObject(parent), interval_(intervalMs) {
    connect(&timer_, &QTimer::timeout, this, &Timer::timeout);
}

void Timer::setInterval(int ms) {
    interval_ = ms;
    if (enabled_) restart();
}

void Timer::setEnabled(bool on) {
    enabled_ = on;
    restart();
}

void Timer::restart() {
    timer_.stop();
    if (enabled_ && interval_ > 0) timer_.start(interval_);
}
