#include "playlists/BackgroundRead.h"

#include <QMetaObject>

#include <malloc.h>

BackgroundRead::BackgroundRead(QObject* parent) : QObject(parent) { pool_.setMaxThreadCount(1); }

BackgroundRead::~BackgroundRead() {
    cancel();
    pool_.waitForDone();  // the queued finished() it may have posted dies with this object
}

void BackgroundRead::start(std::function<void()> read) {
    cancel();
    pending_ = true;
    finishedWhileHeld_ = false;
    auto promise = std::make_shared<std::promise<void>>();
    running_ = promise->get_future().share();
    pool_.start([this, read = std::move(read), promise, generation = generation_] {
        read();
        // The read's buffers are freed by now, but this thread's allocator arena would keep
        // them (megabytes for a large list) for the life of the process.
        malloc_trim(0);
        promise->set_value();
        // Queued: runs on this object's thread, after whatever it is doing now.
        QMetaObject::invokeMethod(this, "finished", Qt::QueuedConnection,
                                  Q_ARG(quint64, generation));
    });
}

void BackgroundRead::wait() {
    if (pending_ && running_.valid()) running_.wait();
}

void BackgroundRead::taken() {
    ++generation_;
    pending_ = false;
    finishedWhileHeld_ = false;
}

void BackgroundRead::release() {
    held_ = false;
    if (!finishedWhileHeld_) return;
    finishedWhileHeld_ = false;
    QMetaObject::invokeMethod(this, "finished", Qt::QueuedConnection,
                              Q_ARG(quint64, quint64(generation_)));
}

void BackgroundRead::finished(quint64 generation) {
    if (generation != generation_ || !pending_) return;  // dropped or taken since
    if (held_) {
        finishedWhileHeld_ = true;
        return;
    }
    emit done();
}
