// The play state machine: starting entries, the steps through the play order, the poll and
// the transport actions.
#include "playback/Player.h"

#include "core/AppState.h"
#include "core/MediaKinds.h"
#include "core/TSettings.h"
#include "platform/ClickLabel.h"
#include "platform/Dialogs.h"
#include "platform/Error.h"
#include "platform/PlayerDevice.h"
#include "platform/SeekSlider.h"
#include "platform/Timer.h"
#include "playback/MediaStart.h"
#include "playback/ProgramTitle.h"
#include "playback/TimeText.h"
#include "playlists/PlayListModel.h"
#include "playlists/TimeFormat.h"
#include "playlists/TrackInfo.h"

#include <QEvent>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QLabel>
#include <QTabWidget>
#include <QTreeView>

Player::Player(AppState& state, TSettings& settings, Dialogs& dialogs, PlayerDevice* device,
               PlayListModel& model, Widgets ui, Actions actions, Timers timers,
               ProgramTitle& title, QObject* parent)
    : QObject(parent),
      state_(state),
      settings_(settings),
      dialogs_(dialogs),
      device_(device),
      model_(model),
      ui_(ui),
      actions_(actions),
      timers_(timers),
      title_(title) {
    if (ui_.PlayList) ui_.PlayList->viewport()->installEventFilter(this);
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
    if (!ui_.PlayList || !ui_.PlayList->selectionModel()) return -1;
    int first = -1;
    for (const QModelIndex& i : ui_.PlayList->selectionModel()->selectedRows())
        if (first < 0 || i.row() < first) first = i.row();
    return first;
}

bool Player::anySelected() const { return firstSelectedRow() >= 0; }

void Player::selectRow(int row, bool select) {
    if (!ui_.PlayList || !ui_.PlayList->selectionModel() || !rowExists(row)) return;
    ui_.PlayList->selectionModel()->select(
        model_.index(row, 0),
        (select ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) |
            QItemSelectionModel::Rows);
}

void Player::setPlayState(int playState) {
    state_.PlayState = playState;
    ui_.stMode->setText(QString::fromLatin1(PlayStateText[playState]));
}

// ---- starting an entry ----

void Player::PlayEntry(int position) {
    const int row = RowAtPlayOrderPosition(orderSlots(), settings_.Shuffle, position);
    if (row < 0) return;  // a position left beyond the list by deletions starts nothing
    startRow(row);
}

void Player::PlayEntryAtRow(int row) {
    if (!rowExists(row)) return;
    state_.PlayOrderIndex = PlayOrderPositionOfRow(orderSlots(), settings_.Shuffle, row);
    startRow(row);
}

void Player::startRow(int row) {
    state_.PlayingItem = row;
    state_.PlayingPath = model_.entry(row).Path;
    if (!QFileInfo::exists(state_.PlayingPath)) {
        ResetPlayer();  // the sequence stops at this entry; it does not skip it
        return;
    }
    if (settings_.TrackPlaying) {
        selectRow(row, true);
        const int first = firstSelectedRow();
        if (first >= 0)
            ui_.PlayList->selectionModel()->setCurrentIndex(model_.index(first, 0),
                                                            QItemSelectionModel::NoUpdate);
    }
    state_.MediaKind = MediaKindOf(state_.PlayingPath);
    state_.UserStopped = false;
    SetPlayImage(state_.MediaKind >= 0);
    if (state_.MediaKind == MediaKindFile) startMediaFile(row);
    else if (state_.MediaKind == MediaKindCdTrack) startCdTrack(row);
    else return;  // not playable: nothing opens; an entry playing before plays on
    finishStart();
}

void Player::learnLength(int row, int lengthMs) {
    if (!rowExists(row) || model_.entry(row).LengthMs != 0 || lengthMs <= 0) return;
    model_.setLength(row, lengthMs);
    state_.TotalPlayTimeMs += lengthMs;
    if (ui_.pnTotalPlayTime) ui_.pnTotalPlayTime->setText(FormatTotalPlayTime(state_.TotalPlayTimeMs));
    state_.PlayListModified = true;
}

void Player::startMediaFile(int row) {
    state_.TrackLength = StartMediaFile(device(), state_.PlayingPath);
    state_.TrackStart = 0;
    ui_.Slider->setMaximum(state_.TrackLength);
    learnLength(row, state_.TrackLength);
    ui_.Slider->setValue(0);
    ui_.Slider->setEnabled(true);
    ui_.stTitle->setText(anySelected() ? model_.entry(row).Description : state_.PlayingPath);
    model_.setImage(row, ImagePlaying);
    if (settings_.ShowTitleInCaption) title_.SetProgramTitle(ui_.stTitle->text());
}

void Player::startCdTrack(int row) {
    // The display is prepared between the device's seek to the track and its play.
    StartCdTrack(device(), state_.PlayingPath, [&](const CdTrackStart& track) {
        state_.TrackStart = track.start;
        state_.TrackLength = track.length;
        const CdTitles t = ReadCdTitles(device(), state_.WindowsDir, track.track);
        ui_.stTitle->setText(t.trackTitle.isEmpty()
                                 ? QStringLiteral("CD Audio Track %1").arg(track.track)
                                 : t.trackTitle + " / " + t.discTitle + " / " + t.artist);
        model_.setImage(row, ImagePlaying);
        ui_.Slider->setMaximum(state_.TrackLength);
        ui_.Slider->setValue(0);
        ui_.Slider->setEnabled(true);
        if (settings_.ShowTitleInCaption) title_.SetProgramTitle(ui_.stTitle->text());
    });
}

void Player::finishStart() {
    setPlayState(1);
    state_.IsPlaying = true;
    timers_.IntroTimer.setEnabled(false);
    timers_.PauseTimer.setEnabled(false);
    if (settings_.Intro) timers_.IntroTimer.setEnabled(true);  // a fresh countdown
    ShowModeColours();
    timers_.MPlayerTimer.setEnabled(true);
    showVideoPage(device_ && device_->hasVideo());
}

void Player::showVideoPage(bool pictures) {
    if (!ui_.PageControl1 || !ui_.TabSheet3) return;
    if (pictures) ui_.PageControl1->setCurrentWidget(ui_.TabSheet3);
    else if (ui_.PageControl1->currentWidget() == ui_.TabSheet3) ui_.PageControl1->setCurrentIndex(0);
}

// ---- the steps ----

void Player::StepForward(bool manual) {
    const int n = model_.count();
    // -1: no further position.
    const int next = n > 0 && !state_.UserStopped
                         ? NextPlayOrderIndex(state_.PlayOrderIndex, n, settings_.Loop, settings_.Reverse)
                               .value_or(-1)
                         : -1;
    if (manual && next < 0) return;  // nothing further: the playing entry stays as it is
    state_.IsPlaying = false;
    if (state_.UserStopped || n == 0) return;
    UnmarkPlayingItem();
    if (next < 0) return;  // the order ran out: PlayOrderIndex stays on the last position
    state_.PlayOrderIndex = next;
    PlayEntry(next);
}

void Player::StepBackward() {
    const int n = model_.count();
    const auto previous = n > 0 && !state_.UserStopped
                              ? PreviousPlayOrderIndex(state_.PlayOrderIndex, n, settings_.Loop, settings_.Reverse)
                              : std::nullopt;
    if (!previous) return;  // nothing further: the playing entry stays as it is
    state_.IsPlaying = false;
    UnmarkPlayingItem();
    state_.PlayOrderIndex = *previous;
    PlayEntry(*previous);
}

void Player::ResetPlayer() {
    SetPlayImage(false);
    timers_.PauseTimer.setEnabled(false);
    timers_.MPlayerTimer.setEnabled(false);
    ui_.Slider->setValue(0);
    ui_.Slider->setEnabled(false);
    UnmarkPlayingItem();
    ui_.stTitle->setText(QStringLiteral(" -"));
    ui_.stTime->setText(ResetTimeText());
    state_.IsPlaying = false;
    setPlayState(3);
    title_.SetProgramTitle(QString());
    showVideoPage(false);
}

void Player::UnmarkPlayingItem() {
    if (!rowExists(state_.PlayingItem)) return;
    model_.setImage(state_.PlayingItem, ImageOrdinary);
    selectRow(state_.PlayingItem, false);
}

void Player::BuildPlayOrder(bool suspendRepaint) {
    if (model_.count() == 0) return;
    const bool suspend = suspendRepaint && ui_.PlayList;
    if (suspend) ui_.PlayList->setUpdatesEnabled(false);
    std::vector<int> s(size_t(model_.count()));
    BuildPlayOrderSlots(s, settings_.Shuffle, random);
    model_.setShuffleSlots(s);
    if (suspend) ui_.PlayList->setUpdatesEnabled(true);
}

// ---- transport actions ----

void Player::PLAYExecute() {
    const int first = firstSelectedRow();
    if (first < 0 || state_.PlayingItem != first) UnmarkPlayingItem();
    const int selected = firstSelectedRow();  // the unmark may have deselected the playing row
    if (selected >= 0) {
        PlayEntryAtRow(selected);
        return;
    }
    if (model_.count() > 0) {
        state_.UserStopped = false;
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
    if (hooks.load) hooks.load();
}

void Player::PAUSEExecute() {
    if (!state_.IsPlaying ||
        (state_.MediaKind != MediaKindFile && state_.MediaKind != MediaKindCdTrack))
        return;
    if (device().mode() == DeviceMode::Playing) {
        model_.setImage(state_.PlayingItem, ImagePaused);
        device().pause();
        timers_.PauseTimer.setEnabled(true);
        setPlayState(2);
    } else {
        model_.setImage(state_.PlayingItem, ImagePlaying);
        device().pause();  // resumes a paused device; nothing in other modes
        timers_.PauseTimer.setEnabled(false);
        setPlayState(1);
    }
}

void Player::PauseTimerTimer() {
    // The blink phase is kept with the timer and not reset when a new pause begins.
    const bool phase = timers_.PauseTimer.property("Tag").toBool();
    setPlayState(phase ? 2 : 0);
    timers_.PauseTimer.setProperty("Tag", !phase);
}

void Player::cancelDescriptionEdit(int row) {
    if (hooks.cancelDescriptionEdit) {
        hooks.cancelDescriptionEdit(row);
        return;
    }
    // The open editor is a child of the view's viewport; closing it through the delegate
    // without committing keeps the old text.
    QTreeView* view = ui_.PlayList;
    if (!view) return;
    // Only a widget the view registered as an editor is closed; others are ignored by it.
    for (QWidget* w : view->viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->isVisible()) emit view->itemDelegate()->closeEditor(w, QAbstractItemDelegate::NoHint);
}

void Player::STOPExecute() {
    const int first = firstSelectedRow();
    if (first >= 0 && state_.EditingDescription) {
        cancelDescriptionEdit(first);
        state_.EditingDescription = false;
        return;  // playback is not touched
    }
    state_.UserStopped = true;
    if (state_.MediaKind < 0 || !state_.IsPlaying) return;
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
    state_.UserStopped = false;
    StepForward(true);
}

void Player::PLAYPREVExecute() {
    state_.UserStopped = false;  // as PLAYNEXT: a step after STOP goes on from there
    StepBackward();
}

// ---- timers ----

void Player::MPlayerTimerTimer() {
    // The mode is asked afresh for each test: each answer may differ.
    if (device_ && device_->mode() == DeviceMode::Playing) {
        ui_.Slider->setValue(device_->position() - state_.TrackStart);
        UpdateTimeText();
        if (ui_.Slider->value() >= ui_.Slider->maximum()) {  // a CD track reached its end
            StepForward();
            if (!state_.IsPlaying) ResetPlayer();
        }
    } else if (device_ && device_->mode() == DeviceMode::Stopped) {
        StepForward();
        if (!state_.IsPlaying) ResetPlayer();
    } else if (!device_ || device_->mode() == DeviceMode::NotReady) {
        ResetPlayer();
    }
}

void Player::IntroTimerTimer() {
    timers_.IntroTimer.setEnabled(false);
    ShowModeColours();
    StepForward();
}

void Player::PlayListClick() { state_.EditingDescription = false; }

bool Player::eventFilter(QObject* watched, QEvent* event) {
    if (ui_.PlayList && watched == ui_.PlayList->viewport()) {
        if (event->type() == QEvent::MouseButtonPress) PlayListClick();
        else if (event->type() == QEvent::MouseButtonDblClick) emit playListDoubleClicked();
    }
    return QObject::eventFilter(watched, event);
}
