#pragma once
#include <QString>

#include <cstdint>

class PlayListModel;

// The player's choice of the entry handed to the device ahead, so that it follows the playing
// one without a gap: what the device was told last, and what the last decision leaned on.
//
// The choice is the entry at the next position of the play order, when it may follow on the
// device (Conditions::mayFollow) and is a file of sound only. It depends on the player's state
// and modes (Conditions), on the list's rows and their order, and on the path of that one next
// entry; on nothing else an entry holds. So a change of the rows or of the order always
// decides again, while a change of entries' data (their lengths as they are measured, their
// marks, descriptions, other paths) decides again only when the conditions or the next entry's
// path are not those of the last decision: filling in the lengths of a long list while it
// plays costs no walk of its order per batch.
class HandOverChoice {
public:
    /// The player's side of the choice.
    struct Conditions {
        /// A sound file plays on, not stopped by the user, no thumb held on the slider, no
        /// introduction countdown, no pictures: the next entry may follow on the device.
        bool mayFollow = false;
        int playOrderIndex = -1;
        int count = 0;
        bool loop = false, reverse = false, shuffle = false;
        bool operator==(const Conditions&) const = default;
    };

    /// The rows of the list or their order changed: the next decision cannot lean on the last.
    void orderChanged() { orderStale_ = true; }
    /// Whether deciding now under `conditions` could give another entry than the last decision,
    /// when only the data of entries changed since (not the rows, nor their order).
    bool stale(const Conditions& conditions, const PlayListModel& model) const;
    /// A decision was made under `conditions`: `nextRow` is the row the order plays next
    /// (-1: none, or the next entry may not follow).
    void decided(const Conditions& conditions, const PlayListModel& model, int nextRow);
    /// Whether the device must be told the entry `key` with `path` (0 and empty: none); false
    /// when it was told that last, so its file is not looked at again.
    bool tell(std::uint64_t key, const QString& path);
    /// A new stream: it has been handed nothing yet.
    void newStream();
    /// How many decisions were made (the tests and the benchmark read it).
    int decisions() const { return decisions_; }

private:
    bool orderStale_ = true;
    Conditions conditions_;
    std::uint64_t nextKey_ = 0;  // the entry the order played next at the last decision (0: none)
    int nextRow_ = -1;
    QString nextPath_;
    std::uint64_t toldKey_ = 0;  // the entry whose file the device was handed last (0: none)
    QString toldPath_;
    int decisions_ = 0;
};
