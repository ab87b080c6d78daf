// The player's signs on screen and the user's direct controls: the time box, the seek slider's
// handlers, the PLAY image, the mode panels and the mode switches.
#include "core/AppState.h"
#include "core/TSettings.h"
#include "platform/ClickLabel.h"
#include "platform/PlayerDevice.h"
#include "platform/SeekSlider.h"
#include "platform/Timer.h"
#include "playback/Player.h"
#include "playback/ProgramTitle.h"
#include "playback/TimeText.h"
#include "playlists/PlayListModel.h"
#include "resources/ImageLists.h"

#include <QAction>
#include <QLabel>

namespace {

constexpr QColor clGreen(0, 128, 0);  // a mode that is off
constexpr QColor clLime(0, 255, 0);   // a mode that is on

void colour(QLabel* panel, bool on) {
    if (!panel) return;
    QPalette p = panel->palette();
    p.setColor(QPalette::WindowText, on ? clLime : clGreen);
    panel->setPalette(p);
}

void tick(QAction* action, bool on) {
    if (action) action->setChecked(on);
}

}  // namespace

void Player::SetPlayImage(bool playing) {
    if (!actions_.PLAY) return;
    const int image = playing ? 20 : 1;
    actions_.PLAY->setProperty("imageIndex", image);
    actions_.PLAY->setIcon(ImageLists::actionImage(image));
}

void Player::ShowModeColours() {
    colour(ui_.pnIntro, settings_.Intro);
    colour(ui_.pnShuffle, settings_.Shuffle);
    colour(ui_.pnReverse, settings_.Reverse);
    colour(ui_.pnLoop, settings_.Loop);
}

void Player::UpdateTimeText() {
    ui_.stTime->setText(TimeText(ui_.Slider->value(), state_.TrackLength, settings_.TimeRem));
    ui_.stTime->repaint();
    if (settings_.ShowTimeInCaption)
        title_.SetProgramTitle(TitleWithTime(ui_.stTitle->text(), ui_.stTime->text()));
}

// ---- mode switches ----

void Player::LOOPExecute() {
    settings_.Loop = !settings_.Loop;
    tick(actions_.LOOP, settings_.Loop);
    ShowModeColours();
}

void Player::SHUFFLEExecute() {
    settings_.Shuffle = !settings_.Shuffle;
    tick(actions_.SHUFFLE, settings_.Shuffle);
    BuildPlayOrder(true);
    ShowModeColours();
}

void Player::INTROExecute() {
    settings_.Intro = !settings_.Intro;
    tick(actions_.INTRO, settings_.Intro);
    // Switching it on counts from the next start of an entry.
    if (!settings_.Intro) timers_.IntroTimer.setEnabled(false);
    ShowModeColours();
}

void Player::REVERSEExecute() {
    settings_.Reverse = !settings_.Reverse;
    tick(actions_.REVERSE, settings_.Reverse);
    ShowModeColours();
}

void Player::TIMEREMExecute() {
    settings_.TimeRem = !settings_.TimeRem;
    tick(actions_.TIMEREM, settings_.TimeRem);
}

// ---- the seek slider ----
// Slider value v stands for device position v + TrackStart.

void Player::SliderMouseDown() {
    sliderMouseDown_ = true;
    timers_.MPlayerTimer.setEnabled(false);  // the poll must not move the slider under the hand
    setPlayState(2);
    device().seek(ui_.Slider->value() + state_.TrackStart);
    UpdateTimeText();
}

void Player::SliderMouseMove(Qt::MouseButtons buttons) {
    if (!(buttons & Qt::LeftButton)) return;
    device().seek(ui_.Slider->value() + state_.TrackStart);
    UpdateTimeText();
}

void Player::SliderChanged() {
    // A keyboard seek plays on when the entry was playing; a mouse seek plays at mouse up.
    const bool playOn = !sliderMouseDown_ && devicePlaying();
    device().seek(ui_.Slider->value() + state_.TrackStart);
    if (playOn) device().play();
    UpdateTimeText();
}

void Player::SliderMouseUp() {
    sliderMouseDown_ = false;
    device().play();
    setPlayState(1);
    // A drag begun while paused ends the pause too: no blink, the playing mark.
    timers_.PauseTimer.setEnabled(false);
    if (state_.IsPlaying) model_.setImage(state_.PlayingItem, ImagePlaying);
    timers_.MPlayerTimer.setEnabled(true);
    UpdateTimeText();
}
