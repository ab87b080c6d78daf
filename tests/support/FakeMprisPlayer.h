#pragma once
#include "desktop/Mpris.h"

#include <QStringList>

// A player behind the media-player object for tests: records what it is asked, and answers
// with `now` and `positionMs`.
struct FakeMprisPlayer : MprisPlayerControl {
    MprisView now;  // what view() answers
    QStringList calls;
    int positionMs = 0;

    void run(const QString& action) override { calls << action; }
    void raise() override { calls << "raise"; }
    void quit() override { calls << "quit"; }
    void seek(int ms) override {
        calls << QStringLiteral("seek %1").arg(ms);
        positionMs = ms;
    }
    int position() const override { return positionMs; }
    void openFile(const QString& path) override { calls << "open " + path; }
    MprisView view() const override { return now; }
};
