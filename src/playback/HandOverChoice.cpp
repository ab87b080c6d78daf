#include "playback/HandOverChoice.h"

#include "playlists/PlayListModel.h"

#include <utility>

bool HandOverChoice::stale(const Conditions& conditions, const PlayListModel& model) const {
    if (orderStale_ || !(conditions == conditions_)) return true;
    if (nextKey_ == 0) return false;  // no entry's data can make one follow
    // The rows stand still between changes of the order: the hint finds the entry at once.
    const int row = model.rowOfKey(nextKey_, nextRow_);
    return row != nextRow_ || model.entry(row).Path != nextPath_;
}

void HandOverChoice::decided(const Conditions& conditions, const PlayListModel& model, int nextRow) {
    ++decisions_;
    orderStale_ = false;
    conditions_ = conditions;
    const bool exists = nextRow >= 0 && nextRow < model.count();
    nextKey_ = exists ? model.entry(nextRow).Key : 0;
    nextRow_ = exists ? nextRow : -1;
    nextPath_ = exists ? model.entry(nextRow).Path : QString();
}

bool HandOverChoice::tell(std::uint64_t key, const QString& path) {
    if (key == toldKey_ && path == toldPath_) return false;
    toldKey_ = key;
    toldPath_ = path;
    return true;
}

void HandOverChoice::newStream() {
    toldKey_ = 0;
    toldPath_.clear();
}
