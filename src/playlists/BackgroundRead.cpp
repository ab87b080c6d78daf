#include "playlists/BackgroundRead.h"

#include <QMetaObject>

#include <malloc.h>

BackgroundRead::BackgroundRead(QObject* parent) : QObject(parent) {}

BackgroundRead::~BackgroundRead() = default;  // the work waits for a read still running

void BackgroundRead::start(std::function<void()> read) {
    cancel();
    work_.start([read = std::move(read)](const BackgroundStop&) {
        read();
        // The read's buffers are freed by now, but this thread's allocator arena would keep
        // them (megabytes for a large list) for the life of the process.
        malloc_trim(0);
        return true;
    });
}

void BackgroundRead::wait() {
    if (!work_.pending()) return;
    waiting_ = true;
    work_.wait();
    waiting_ = false;
    postDone();  // as the read's own arrival would; its owner takes it first, as a rule
}

void BackgroundRead::taken() {
    work_.cancel();
    ++reads_;
    ended_ = false;
}

void BackgroundRead::release() {
    held_ = false;
    postDone();
}

void BackgroundRead::postDone() {
    if (!ended_) return;
    // Queued: runs after whatever the UI thread is doing now, as the read's own arrival does.
    QMetaObject::invokeMethod(
        this, [this, read = reads_] {
            if (read == reads_ && ended_ && !held_) emit done();
        },
        Qt::QueuedConnection);
}

void BackgroundRead::ended() {
    ended_ = true;
    if (!held_ && !waiting_) emit done();
}
