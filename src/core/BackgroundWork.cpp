#include "core/BackgroundWork.h"

#include <algorithm>

QThreadPool& backgroundPool() {
    // One thread a core, and at least three: a long listing and a batch of lengths never hold
    // up a read between them. Reads and listings are queued ahead of batches (priority), and
    // a command that waits for one still queued runs it itself.
    static QThreadPool* const pool = [] {
        auto* p = new QThreadPool;  // lives to the end of the process: works may end at exit
        p->setMaxThreadCount(std::max(3, QThread::idealThreadCount()));
        return p;
    }();
    return *pool;
}
