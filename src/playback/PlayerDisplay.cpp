// The player's direct controls: the time box's text, the PLAY image, the mode switches and the
// seek slider's handlers. What they change is told through the player's signals.
#include "core/UserSettings.h"
#include "platform/PlayerDevice.h"
#include "platform/Timer.h"
#include "playback/Player.h"
#include "playback/ProgramTitle.h"
#include "playback/TimeText.h"
#include "playlists/PlayListModel.h"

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
