#pragma once
#include <QString>
#include <functional>

/// Runs the program's start-up and message loop, `startAndRun`, and returns its result (the
/// loop's exit code). When it throws, `tellUser` shows what failed and the result is 1, so
/// scripts and the desktop can tell that the program did not start.
int RunStartUpGuarded(const std::function<int()>& startAndRun,
                      const std::function<void(const QString&)>& tellUser);
