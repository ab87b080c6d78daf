/*
 * Catches std::exception and its descendants, reading what() in the locale's 8-bit encoding; other
 * exceptions pass through.
 */
#include "frame/StartUpGuard.h"

#include <exception>

int RunStartUpGuarded(const std::function<int()>& startAndRun,
                      const std::function<void(const QString&)>& tellUser) {
    try {
        return startAndRun();
    } catch (const std::exception& e) {
        tellUser(QString::fromLocal8Bit(e.what()));
        return 1;
    }
}
