// The play state machine: starting entries, the steps through the play order, the poll, the
// transport actions, the mode switches and the seek slider's handlers.
#include "playback/Player.h"
#include "playback/PlayerHost.h"

#include "core/AppState.h"
#include "core/ErrorGuard.h"
#include "core/UserSettings.h"
#include "platform/Dialogs.h"
#include "platform/Error.h"
#include "platform/FileNames.h"
#include "platform/PlayerDevice.h"
#include "platform/Timer.h"
#include "core/MediaKinds.h"
#include "playback/GaplessStep.h"
#include "playback/MediaStart.h"
#include "playlists/TrackInfo.h"
#include "playback/ProgramTitle.h"
#include "playback/TimeText.h"
#include "playlists/PlayListModel.h"

#include <QItemSelectionModel>

#include <algorithm>

Player::Player(AppState& state, UserSettings& settings, Dialogs& dialogs, PlayerDevice* device,
               PlayListModel& model, QItemSelectionModel* selection, Timers timers,
               ProgramTitle& title, PlayerHost& host, QObject* parent)
    : QObject(parent),
      state_(state),
      settings_(settings),
      dialogs_(dialogs),
      device_(device),
      model_(model),
      selection_(selection),
      timers_(timers),
      title_(title),
      host_(host) {
    // Rows moved, added or removed around the playing entry give it another row: told too.
    const auto retell = [this] {
        if (playingKey_ != 0 && playingItem() != toldRow_) emit entryChanged(toldRow_ = playingItem());
    };
    connect(&model_, &QAbstractItemModel::modelReset, this, retell);
    connect(&model_, &QAbstractItemModel::rowsInserted, this, retell);
    connect(&model_, &QAbstractItemModel::rowsRemoved, this, retell);
    // An edit of the rows may change the entry that follows: it is decided again at once, so
    // the device has the file before its stream runs dry.
    const auto rowsEdited = [this] {
        handOver_.orderChanged();
        handOverNext();
    };
    connect(&model_, &QAbstractItemModel::modelReset, this, rowsEdited);
    connect(&model_, &QAbstractItemModel::layoutChanged, this, rowsEdited);
    connect(&model_, &QAbstractItemModel::rowsInserted, this, rowsEdited);
    connect(&model_, &QAbstractItemModel::rowsRemoved, this, rowsEdited);
    connect(&model_, &QAbstractItemModel::rowsMoved, this, rowsEdited);
    // A change of entries' data (lengths measured, marks, descriptions, paths) decides again
    // only when it may alter the choice: only the next entry's path can.
    connect(&model_, &QAbstractItemModel::dataChanged, this, [this] {
        if (handOver_.stale(handOverConditions(), model_)) handOverNext();
    });
    // Every list shown comes as a new list: with Shuffle on it is shuffled before it plays.
    connect(&model_, &PlayListModel::listReplaced, this, [this] {
        if (settings_.Shuffle) BuildPlayOrder(false);
    });
    listenToTimersAndDevice();
}

void Player::listenToTimersAndDevice() {
    // The player's own timers and device call its handlers directly, each inside the error
    // guard, as every handler runs.
    const auto guardedCall = [this](void (Player::*handler)()) {
        return [this, handler] { runGuarded(dialogs_, [&] { (this->*handler)(); }); };
    };
    connect(&timers_.MPlayerTimer, &Timer::timeout, this, guardedCall(&Player::MPlayerTimerTimer));
    connect(&timers_.PauseTimer, &Timer::timeout, this, guardedCall(&Player::PauseTimerTimer));
    connect(&timers_.IntroTimer, &Timer::timeout, this, guardedCall(&Player::IntroTimerTimer));
    if (!device_) return;
    connect(device_, &PlayerDevice::ended, this, guardedCall(&Player::MPlayerEnded));
    connect(device_, &PlayerDevice::nextStarted, this, guardedCall(&Player::MPlayerNextStarted));
}

PlayerDevice& Player::device() const {
    if (!device_) throw SonabelError("There is no player device.");
    return *device_;
}

bool Player::devicePlaying() const {
    return device_ && device_->mode() == DeviceMode::Playing;
}

bool Player::rowExists(int row) const { return row >= 0 && row < model_.count(); }

std::vector<int> Player::orderSlots() const {
    std::vector<int> s;
    s.reserve(size_t(model_.count()));
    for (const PlayListEntry& e : model_.entries()) s.push_back(e.ShuffleSlot);
    return s;
}

int Player::firstSelectedRow() const {
    if (!selection_) return -1;
    int first = -1;
    for (const QModelIndex& i : selection_->selectedRows())
        if (first < 0 || i.row() < first) first = i.row();
    return first;
}

bool Player::anySelected() const { return firstSelectedRow() >= 0; }

void Player::selectRow(int row, bool select) {
    if (!selection_ || !rowExists(row)) return;
    selection_->select(
        model_.index(row, 0),
        (select ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) |
            QItemSelectionModel::Rows);
}

// ---- the state and its signals ----
// Some setters tell a repeat too, not only a change, so a view writes its value again: the
// views are cheap, and the media-player interface compares before it announces.

void Player::setPlayState(::PlayState playState) {
    playState_ = playState;
    emit playStateChanged(playState);
}

void Player::setIsPlaying(bool playing) {
    if (isPlaying_ == playing) return;
    isPlaying_ = playing;
    emit playStateChanged(playState_);  // the state as a whole: IsPlaying is part of it
}

int Player::playingItem() const {
    playingRowHint_ = model_.rowOfKey(playingKey_, playingRowHint_);
    return playingRowHint_;
}

void Player::setPlayingItem(int row) {
    playingKey_ = rowExists(row) ? model_.entry(row).Key : 0;
    playingRowHint_ = rowExists(row) ? row : -1;
    if (playingRowHint_ != toldRow_) emit entryChanged(toldRow_ = playingRowHint_);
}

void Player::setTitle(const QString& text) {
    titleText_ = text;
    emit titleChanged(text);
}

void Player::setTimeText(const QString& text) {
    timeText_ = text;
    emit timeTextChanged(text);
}

void Player::setPosition(int ms) {
    // As a slider keeps its value: within its range.
    position_ = std::clamp(ms, std::min(0, positionMaximum_), positionMaximum_);
    emit positionChanged(position_);
}

void Player::setRange(int maximumMs, bool seekable) {
    positionMaximum_ = maximumMs;
    seekable_ = seekable;
    emit rangeChanged(maximumMs, seekable);
    if (position_ > maximumMs) setPosition(maximumMs);
}

Player::Modes Player::modes() const {
    return {settings_.Loop, settings_.Shuffle, settings_.Reverse, settings_.Intro, settings_.TimeRem};
}

int Player::playingEntryImage() const {
    return playState_ == ::PlayState::Playing ? ImagePlaying
           : isPlaying_                       ? ImagePaused
                                              : ImageOrdinary;
}

void Player::FollowLoadedEntry(int row) {
    if (!rowExists(row)) return;
    setPlayingItem(row);
    playOrderIndex_ = PlayOrderPositionOfRow(orderSlots(), settings_.Shuffle, row);
    handOverNext();  // the entry after it is one of the new list's
}

int Player::playOrderRow() const {
    return RowAtPlayOrderPosition(orderSlots(), settings_.Shuffle, playOrderIndex_);
}

QString Player::playerFileName() const { return device_ ? device_->fileName() : QString(); }

int Player::firstEntryRow() const { return RowAtPlayOrderPosition(orderSlots(), settings_.Shuffle, 0); }

void Player::SettingsRead() {
    // The list shown at start-up was shown before the modes were read.
    if (settings_.Shuffle) BuildPlayOrder(true);
    ShowModeColours();
}

void Player::ClearUserStopped() { userStopped_ = false; }

// ---- starting an entry ----

void Player::PlayEntry(int position) {
    const int row = RowAtPlayOrderPosition(orderSlots(), settings_.Shuffle, position);
    if (row < 0) return;  // a position left beyond the list by deletions starts nothing
    startRow(row);
}

void Player::PlayEntryAtRow(int row) {
    if (!rowExists(row)) return;
    playOrderIndex_ = PlayOrderPositionOfRow(orderSlots(), settings_.Shuffle, row);
    startRow(row);
}

void Player::PlayEntryFirst(int row) {
    if (!rowExists(row)) return;
    if (settings_.Shuffle) {
        std::vector<int> s = orderSlots();
        MoveToFrontOfOrder(s, row);
        setOrderSlots(s);
    }
    PlayEntryAtRow(row);
}

void Player::startRow(int row) {
    setPlayingItem(row);
    playingPath_ = model_.entry(row).Path;
    if (!FileNames::exists(playingPath_)) {
        ResetPlayer();  // the sequence stops at this entry; it does not skip it
        // Told, not thrown: the player has reset, and what its caller does next still runs.
        dialogs_.messageBox(QStringLiteral("The specified file cannot be found: \"%1\".")
                                .arg(FileNames::escaped(playingPath_)),
                            QStringLiteral("Sonabel"), MsgIcon::Error, MsgButtons::Ok);
        return;
    }
    if (settings_.TrackPlaying) {
        selectRow(row, true);
        const int first = firstSelectedRow();
        if (first >= 0)
            selection_->setCurrentIndex(model_.index(first, 0), QItemSelectionModel::NoUpdate);
    }
    mediaKind_ = MediaKindOf(playingPath_);
    userStopped_ = false;
    SetPlayImage(mediaKind_ >= 0);
    if (mediaKind_ != MediaKindFile && mediaKind_ != MediaKindCdTrack)
        return;  // not playable: nothing opens; an entry playing before plays on
    try {
        if (mediaKind_ == MediaKindFile) startMediaFile(row);
        else startCdTrack(row);
    } catch (...) {
        // A failed start starts nothing and leaves nothing to go on: no sound of the entry
        // before, no poll to step on. The error goes to the caller's guard.
        ResetPlayer();
        throw;
    }
    finishStart();
}

void Player::learnLength(int row, int lengthMs) {
    if (!rowExists(row) || lengthMs <= 0) return;
    const PlayListEntry& e = model_.entry(row);
    // A length this play filled in (the device's at the start) may be corrected by the end of
    // the stream; a length the entry had is the list's own.
    if (e.LengthMs != 0 && (e.Key != lengthLearnedKey_ || e.LengthMs == lengthMs)) return;
    lengthLearnedKey_ = e.Key;
    model_.setLength(row, lengthMs);  // the model's total and modified mark follow
}

void Player::startMediaFile(int row) {
    // A file handed over ahead already plays on the device; its length is known the same way.
    trackLength_ = adoptingStart_ ? device().length() : StartMediaFile(device(), playingPath_);
    trackStart_ = 0;
    lengthLearnedKey_ = 0;  // a new play: what the entry has is its own
    learnLength(row, trackLength_);
    setRange(trackLength_, true);
    setPosition(0);
    setTitle(anySelected() ? model_.entry(row).Description : playingPath_);
    model_.setImage(row, ImagePlaying);
    if (settings_.ShowTitleInCaption) title_.SetProgramTitle(titleText_);
}

void Player::startCdTrack(int row) {
    // The display is prepared between the device's seek to the track and its play.
    StartCdTrack(device(), playingPath_, [&](const CdTrackStart& track) {
        trackStart_ = track.start;
        trackLength_ = track.length;
        const CdTitles t = ReadCdTitles(device(), state_.WindowsDir, track.track);
        setTitle(t.trackTitle.isEmpty() ? QStringLiteral("CD Audio Track %1").arg(track.track)
                                        : t.trackTitle + " / " + t.discTitle + " / " + t.artist);
        model_.setImage(row, ImagePlaying);
        setRange(trackLength_, true);
        setPosition(0);
        if (settings_.ShowTitleInCaption) title_.SetProgramTitle(titleText_);
    });
}

void Player::finishStart() {
    setPlayState(::PlayState::Playing);
    setIsPlaying(true);
    timers_.IntroTimer.setEnabled(false);
    timers_.PauseTimer.setEnabled(false);
    if (settings_.Intro) timers_.IntroTimer.setEnabled(true);  // a fresh countdown
    ShowModeColours();
    timers_.MPlayerTimer.setEnabled(true);
    emit videoShown(device_ && device_->hasVideo());
    handOver_.newStream();
    handOverNext();
}

// ---- the next entry, handed over ahead ----

HandOverChoice::Conditions Player::handOverConditions() const {
    // Nothing is handed while the slider's thumb is held: the stream must not run on into the
    // next file under it.
    const bool mayFollow = device_ && isPlaying_ && !userStopped_ && !sliderMouseDown_ &&
                           !settings_.Intro && mediaKind_ == MediaKindFile && !device_->hasVideo() &&
                           model_.count() > 0;
    return {mayFollow, playOrderIndex_, model_.count(), settings_.Loop, settings_.Reverse, settings_.Shuffle};
}

int Player::nextRowToFollow(const HandOverChoice::Conditions& c) const {
    if (!c.mayFollow) return -1;
    const auto next = NextPlayOrderIndex(c.playOrderIndex, c.count, c.loop, c.reverse);
    if (!next) return -1;  // the end of the order: the device ends, the player resets
    return RowAtPlayOrderPosition(orderSlots(), c.shuffle, *next);
}

int Player::gaplessNextRow() const {
    const int row = nextRowToFollow(handOverConditions());
    if (row < 0 || !IsSoundOnlyFile(model_.entry(row).Path)) return -1;
    return row;
}

void Player::handOverNext() {
    if (!device_) return;
    const HandOverChoice::Conditions conditions = handOverConditions();
    const int next = nextRowToFollow(conditions);
    handOver_.decided(conditions, model_, next);
    const int row = next >= 0 && IsSoundOnlyFile(model_.entry(next).Path) ? next : -1;
    const std::uint64_t key = row >= 0 ? model_.entry(row).Key : 0;
    const QString path = row >= 0 ? model_.entry(row).Path : QString();
    if (!handOver_.tell(key, path)) return;  // told already: files are not read again
    // A missing or unplayable file starts the ordinary way, which stops or reports there.
    bool playable = false;
    try {
        playable = !path.isEmpty() && FileNames::exists(path) && MediaKindOf(path) == MediaKindFile;
    } catch (const std::exception&) {
    }
    device_->setNextFile(playable ? path : QString());
}

void Player::setOrderSlots(const std::vector<int>& order) {
    model_.setShuffleSlots(order);
    handOver_.orderChanged();
}

void Player::MPlayerNextStarted() {
    if (!device_ || !isPlaying_) return;
    handOver_.newStream();
    const int row = gaplessNextRow();  // afresh: the list or the modes may have changed since
    if (row >= 0 && model_.entry(row).Path == device_->fileName()) {
        adoptingStart_ = true;
        try {
            StepForward();  // the step the end of the entry takes, the device already playing
        } catch (...) {
            adoptingStart_ = false;
            throw;
        }
        adoptingStart_ = false;
        return;
    }
    endOfEntry();  // another entry is next now: it starts the ordinary way
}

// ---- the steps ----

void Player::StepForward(bool manual) {
    const int n = model_.count();
    // -1: no further position.
    const int next = n > 0 && !userStopped_
                         ? NextPlayOrderIndex(playOrderIndex_, n, settings_.Loop, settings_.Reverse)
                               .value_or(-1)
                         : -1;
    if (manual && next < 0) return;  // nothing further: the playing entry stays as it is
    setIsPlaying(false);
    if (userStopped_ || n == 0) return;
    UnmarkPlayingItem();
    if (next < 0) return;  // the order ran out: PlayOrderIndex stays on the last position
    playOrderIndex_ = next;
    PlayEntry(next);
}

void Player::endOfEntry() {
    StepForward();
    // The order ran out: the reset ends the sound (a CD plays on into the next track, a
    // handed-over file started unasked, an introduction cut short).
    if (!isPlaying_) ResetPlayer();
}

void Player::StepBackward() {
    const int n = model_.count();
    const auto previous = n > 0 && !userStopped_
                              ? PreviousPlayOrderIndex(playOrderIndex_, n, settings_.Loop, settings_.Reverse)
                              : std::nullopt;
    if (!previous) return;  // nothing further: the playing entry stays as it is
    setIsPlaying(false);
    UnmarkPlayingItem();
    playOrderIndex_ = *previous;
    PlayEntry(*previous);
}

void Player::ResetPlayer() {
    // Nothing may go on sounding once the player shows it stopped, and a stopped device holds
    // no stream of the sound server open.
    if (device_ && (device_->mode() == DeviceMode::Playing || device_->mode() == DeviceMode::Paused)) {
        try {
            device_->stop();
        } catch (const std::exception&) {
        }
    }
    SetPlayImage(false);
    timers_.PauseTimer.setEnabled(false);
    timers_.MPlayerTimer.setEnabled(false);
    setPosition(0);
    setRange(positionMaximum_, false);
    UnmarkPlayingItem();
    setTitle(QStringLiteral(" -"));
    setTimeText(ResetTimeText());
    setIsPlaying(false);
    setPlayState(::PlayState::Stopped);
    title_.SetProgramTitle(QString());
    emit videoShown(false);
}

void Player::UnmarkPlayingItem() {
    const int row = playingItem();
    if (row < 0) return;
    model_.setImage(row, ImageOrdinary);
    selectRow(row, false);
}

void Player::EntriesInserted(int at, int count) {
    // The playing entry's row follows it by its key; its place in the order follows here.
    const int row = playingItem();
    if (count <= 0 || row < at + count) return;
    playOrderIndex_ = PlayOrderPositionOfRow(orderSlots(), settings_.Shuffle, row);
    handOverNext();  // the entry after it is the one after its place now
}

void Player::BuildPlayOrder(bool suspendRepaint) {
    if (model_.count() == 0) return;
    if (suspendRepaint) host_.holdRepaint(true);
    std::vector<int> s(size_t(model_.count()));
    BuildPlayOrderSlots(s, settings_.Shuffle, random);
    setOrderSlots(s);
    if (suspendRepaint) host_.holdRepaint(false);
    handOverNext();
}

// ---- transport actions ----

void Player::PLAYExecute() {
    // PLAY on the paused entry resumes it where it was, as PAUSE does.
    if (isPlaying_ && device_ && device_->mode() == DeviceMode::Paused) {
        const int row = firstSelectedRow();
        if (row < 0 || row == playingItem()) {
            PAUSEExecute();
            return;
        }
    }
    const int first = firstSelectedRow();
    if (first < 0 || playingItem() != first) UnmarkPlayingItem();
    const int selected = firstSelectedRow();  // the unmark may have deselected the playing row
    if (selected >= 0) {
        PlayEntryAtRow(selected);
        return;
    }
    if (model_.count() > 0) {
        userStopped_ = false;
        StepForward(true);
        return;
    }
    if (!settings_.AutoFillEmpty) {
        const int answer = dialogs_.messageBox(
            "The Play List does not contain any file yet. Do you want to load current folder into "
            "Play List first? Press YES button to do so.",
            "Warning", MsgIcon::Question, MsgButtons::YesNo);
        if (answer != ModalResult::Yes) return;
    }
    host_.load();
}

void Player::PAUSEExecute() {
    if (!isPlaying_ || (mediaKind_ != MediaKindFile && mediaKind_ != MediaKindCdTrack)) return;
    if (device().mode() == DeviceMode::Playing) {
        model_.setImage(playingItem(), ImagePaused);
        device().pause();
        timers_.PauseTimer.setEnabled(true);
        setPlayState(::PlayState::Paused);
    } else {
        model_.setImage(playingItem(), ImagePlaying);
        device().pause();  // resumes a paused device; nothing in other modes
        timers_.PauseTimer.setEnabled(false);
        setPlayState(::PlayState::Playing);
    }
}

void Player::PauseTimerTimer() {
    // The blink phase is kept with the timer and not reset when a new pause begins.
    const bool phase = timers_.PauseTimer.property("Tag").toBool();
    setPlayState(phase ? ::PlayState::Paused : ::PlayState::Blank);
    timers_.PauseTimer.setProperty("Tag", !phase);
}

void Player::STOPExecute() {
    const int first = firstSelectedRow();
    if (first >= 0 && state_.EditingDescription) {
        host_.cancelDescriptionEdit(first);
        state_.EditingDescription = false;
        return;  // playback is not touched
    }
    userStopped_ = true;
    if (mediaKind_ < 0 || !isPlaying_) return;
    // Stopping never fails for the user: whatever the device says, the player resets.
    if (device_) {
        try {
            device_->stop();
        } catch (const std::exception&) {
        }
        try {
            device_->close();
        } catch (const std::exception&) {
        }
    }
    ResetPlayer();
}

void Player::PLAYNEXTExecute() {
    userStopped_ = false;
    StepForward(true);
}

void Player::PLAYPREVExecute() {
    userStopped_ = false;  // as PLAYNEXT: a step after STOP goes on from there
    StepBackward();
}

// ---- timers ----

void Player::MPlayerTimerTimer() {
    // The mode is asked afresh for each test: each answer may differ.
    if (device_ && device_->mode() == DeviceMode::Playing) {
        const int position = device_->position() - trackStart_;
        // A file that plays on past the length it was told (its headers told none) was
        // measured short: its range follows the device, so its time shows and it can be sought.
        if (mediaKind_ == MediaKindFile && position > positionMaximum_) followPlayedLength(position);
        if (position != position_) setPosition(position);  // the slider moves only when it must
        UpdateTimeText();  // the time format may have changed meanwhile
        // A CD track ends at its length (the disc plays on into the next track); a file ends
        // at its end of stream only, since its length may have been measured short.
        if (mediaKind_ == MediaKindCdTrack && position_ >= positionMaximum_) endOfEntry();
    } else if (device_ && device_->mode() == DeviceMode::Stopped) {
        learnPlayedLength();
        endOfEntry();
    } else if (!device_ || device_->mode() == DeviceMode::NotReady) {
        ResetPlayer();
    }
}

void Player::MPlayerEnded() {
    // While the slider's thumb is held, the entry is not over: the release plays on from where
    // it was let go, and at the end the entry ends then.
    if (sliderMouseDown_ || !isPlaying_ || !device_ || device_->mode() != DeviceMode::Stopped) return;
    learnPlayedLength();
    endOfEntry();
}

void Player::followPlayedLength(int position) {
    trackLength_ = std::max(position, device().length() - trackStart_);
    setRange(trackLength_, true);
}

void Player::learnPlayedLength() {
    // At the end of its stream the device knows how long the file played.
    if (mediaKind_ != MediaKindFile || !device_) return;
    learnLength(playingItem(), device_->length());
}

void Player::IntroTimerTimer() {
    timers_.IntroTimer.setEnabled(false);
    ShowModeColours();
    endOfEntry();  // the introduction is the entry's end
}

void Player::PlayListClick() { state_.EditingDescription = false; }

// ---- the direct controls: the time box, the PLAY image, the modes and the seek slider ----
// What they change is told through the player's signals.

void Player::SetPlayImage(bool playing) { emit playImageChanged(playing ? 20 : 1); }

void Player::ShowModeColours() { emit modesChanged(modes()); }

void Player::UpdateTimeText() {
    setTimeText(TimeText(position_, trackLength_, settings_.TimeRem));
    if (settings_.ShowTimeInCaption) title_.SetProgramTitle(TitleWithTime(titleText_, timeText_));
}

// ---- mode switches ----

void Player::LOOPExecute() {
    settings_.Loop = !settings_.Loop;
    ShowModeColours();
    handOverNext();
}

void Player::SHUFFLEExecute() {
    settings_.Shuffle = !settings_.Shuffle;
    BuildPlayOrder(true);
    ShowModeColours();
}

void Player::INTROExecute() {
    settings_.Intro = !settings_.Intro;
    // Switching it on counts from the next start of an entry.
    if (!settings_.Intro) timers_.IntroTimer.setEnabled(false);
    ShowModeColours();
    handOverNext();
}

void Player::REVERSEExecute() {
    settings_.Reverse = !settings_.Reverse;
    ShowModeColours();
    handOverNext();
}

void Player::TIMEREMExecute() {
    settings_.TimeRem = !settings_.TimeRem;
    ShowModeColours();
}

// ---- the seek slider ----
// Slider value v stands for device position v + TrackStart.

void Player::SliderMouseDown(int value) {
    sliderMouseDown_ = true;
    timers_.MPlayerTimer.setEnabled(false);  // the poll must not move the slider under the hand
    handOverNext();  // withdrawn while held
    setPosition(value);
    setPlayState(::PlayState::Paused);
    device().seek(position_ + trackStart_);
    UpdateTimeText();
}

void Player::SliderMouseMove(int value, Qt::MouseButtons buttons) {
    if (!(buttons & Qt::LeftButton)) return;
    setPosition(value);
    device().seek(position_ + trackStart_);
    UpdateTimeText();
}

void Player::SliderChanged(int value) {
    // A keyboard seek plays on when the entry was playing; a mouse seek plays at mouse up.
    const bool playOn = !sliderMouseDown_ && devicePlaying();
    setPosition(value);
    device().seek(position_ + trackStart_);
    if (playOn) device().play();
    UpdateTimeText();
}

void Player::SliderMouseUp(int value) {
    sliderMouseDown_ = false;
    setPosition(value);
    device().play();
    setPlayState(::PlayState::Playing);
    // A drag begun while paused ends the pause too: no blink, the playing mark.
    timers_.PauseTimer.setEnabled(false);
    if (isPlaying_) model_.setImage(playingItem(), ImagePlaying);
    timers_.MPlayerTimer.setEnabled(true);
    UpdateTimeText();
    handOverNext();  // handed again; at the end the entry ends now and the next one plays
}
