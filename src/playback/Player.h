#pragma once
#include "playback/HandOverChoice.h"
#include "playback/PlayOrder.h"
#include "playback/PlayState.h"
#include "playlists/PlayControl.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>

class Dialogs;
class PlayerHost;
class PlayerDevice;
class PlayListModel;
class ProgramTitle;
class QItemSelectionModel;
class Timer;
struct AppState;
struct UserSettings;

// The player's state machine: which entry of the current play list plays and in which order,
// the end of an entry (heard from the device, or found by polling it), the next entry handed
// to the device ahead so it follows without a gap, the introduction countdown, the PLAY, PAUSE,
// STOP, PLAYNEXT and PLAYPREV actions, the four mode switches and the seek slider's handlers.
//
// It knows no widget. It owns the play state (PlayState, IsPlaying, UserStopped, MediaKind,
// TrackStart, TrackLength, PlayOrderIndex, PlayingItem, PlayingPath, the position in the entry
// and its range), writes the modes of UserSettings, the entries' marks and ShuffleSlot, and the
// length of an entry it learns while it plays (which marks the list modified). What changes is told
// through its signals; the window's status panel, slider, title box, mode panels, video page
// and the media-player interface on the bus show it.
//
// PlayingItem follows its entry by the entry's key: rows moved, inserted or deleted around it
// leave it on that entry; when the entry goes, there is no playing item.
//
// Positions and lengths are milliseconds. Device errors of an open, a seek or a play are not
// caught (the caller's error guard shows them), except in STOP; a start that fails resets the
// player first, so nothing sounds or steps on behind the error. Every reset ends the sound.
class Player : public QObject, public PlayControl {
    Q_OBJECT
public:
    struct Timers {
        Timer& PauseTimer;
        Timer& MPlayerTimer;
        Timer& IntroTimer;
    };
    /// The four modes and the time format, as the mode panels and the actions' ticks show them.
    struct Modes {
        bool loop = false, shuffle = false, reverse = false, intro = false, timeRem = false;
    };

    /// `device` is MPlayer (may be null: then every start fails with a message and the poll
    /// finds the device not ready). `selection` is the play list's selection (may be null).
    /// `host` is the window it plays in (LOAD, the play list's view).
    Player(AppState& state, UserSettings& settings, Dialogs& dialogs, PlayerDevice* device,
           PlayListModel& model, QItemSelectionModel* selection, Timers timers,
           ProgramTitle& title, PlayerHost& host, QObject* parent = nullptr);
    /// The generator of BuildPlayOrder; seeded from the clock, replaceable for repeatable runs.
    RandomPick random = ClockSeededRandom();

    // The play state.
    ::PlayState playState() const { return playState_; }
    /// IsPlaying: an entry was started and not stopped or run out; true while paused.
    bool isPlaying() const override { return isPlaying_; }
    /// UserStopped: STOP was pressed; the steps do not move on.
    bool userStopped() const { return userStopped_; }
    /// Kind of the media last started: -1 not playable, 0 file, 2 CD track.
    int mediaKind() const { return mediaKind_; }
    /// The device position that stands for 0:00 of the entry playing.
    int trackStart() const { return trackStart_; }
    int trackLength() const { return trackLength_; }
    /// Play-order position of the entry started last (-1 before any).
    int playOrderIndex() const { return playOrderIndex_; }
    /// PlayingItem: the row of the entry marked as playing; -1 for none.
    int playingItem() const;
    const QString& playingPath() const { return playingPath_; }
    /// The position in the entry playing as the slider shows it (0 … positionMaximum()).
    int position() const { return position_; }
    int positionMaximum() const { return positionMaximum_; }
    /// The slider is live for the entry playing.
    bool seekable() const { return seekable_; }
    /// The title box's text: the description or path of the entry, or the CD's titles.
    const QString& titleText() const { return titleText_; }
    /// The time box's text.
    const QString& timeText() const { return timeText_; }
    Modes modes() const;
    /// The mark an entry of the player's file gets in a newly loaded list: playing, paused
    /// (while IsPlaying) or ordinary.
    int playingEntryImage() const override;
    /// The file last opened on the device (empty for none, and without a device).
    QString playerFileName() const override;
    /// The choice of the entry handed to the device ahead (how often it was decided).
    const HandOverChoice& handOverChoice() const { return handOver_; }

    // Operations used by other subsystems.
    /// Starts the entry at play-order `position`; a position outside the list does nothing.
    void PlayEntry(int position);
    /// Starts the entry in `row`, whatever the shuffle slots say; PlayOrderIndex becomes that
    /// entry's place in the play order. A row outside the list does nothing.
    void PlayEntryAtRow(int row);
    /// Starts a pass of the order with the entry in `row` (LOAD's automatic start, the file
    /// list's double-click, files from outside): with Shuffle on the entry takes the first
    /// place of the order and the others keep their turns after it, so the pass reaches every
    /// entry once; with Shuffle off as PlayEntryAtRow. A row outside the list does nothing.
    void PlayEntryFirst(int row) override;
    /// The row the play order starts with (-1 for an empty list).
    int firstEntryRow() const override;
    /// A newly loaded list holds the player's file in `row`: it becomes PlayingItem, and
    /// PlayOrderIndex its place in the order of that list.
    void FollowLoadedEntry(int row) override;
    /// The row PlayOrderIndex stands for in the current list (-1 for none).
    int playOrderRow() const override;
    /// The steps may move on again (LOAD and APPEND after a STOP).
    void ClearUserStopped() override;
    /// One step on in the current direction. `manual` (PLAY, PLAYNEXT): when no further entry
    /// exists the player is left as it was; otherwise IsPlaying and the mark are cleared first.
    void StepForward(bool manual = false);
    /// One step back (PLAYPREV); like a manual StepForward when no further entry exists.
    void StepBackward();
    void ResetPlayer();
    /// Clears the mark and the selection of the entry at PlayingItem (when there is one).
    void UnmarkPlayingItem() override;
    /// The PLAY action's image: 20 while an entry of a playable kind was started, else 1.
    void SetPlayImage(bool playing);
    /// Tells the modes again (modesChanged).
    void ShowModeColours();
    /// The settings were read: with Shuffle on the list shown before is shuffled, and the
    /// modes are told.
    void SettingsRead();
    /// Numbers the slots in row order and, with Shuffle on, shuffles them. `suspendRepaint`
    /// holds the play-list view's painting meanwhile. Every new list (PlayListModel::
    /// listReplaced) is shuffled so by the player when Shuffle is on.
    void BuildPlayOrder(bool suspendRepaint) override;
    /// `count` entries were inserted before row `at`: the entry playing keeps its place in
    /// the order.
    void EntriesInserted(int at, int count) override;

    /// The time box (and, with ShowTimeInCaption, the program title) from the position.
    void UpdateTimeText();

    // Handlers.
    void PLAYExecute();
    void PAUSEExecute();
    void STOPExecute();
    void PLAYNEXTExecute();
    void PLAYPREVExecute();
    void LOOPExecute();
    void SHUFFLEExecute();
    void INTROExecute();
    void REVERSEExecute();
    void TIMEREMExecute();
    void MPlayerTimerTimer();
    /// The device heard its stream end (PlayerDevice::ended): the step the poll takes when it
    /// finds the device stopped, at once; not while the slider's thumb is held (the release
    /// plays on from the thumb, and at the end the entry ends then).
    void MPlayerEnded();
    /// The device began the file handed over for the next entry (PlayerDevice::nextStarted):
    /// that entry starts as PlayEntry starts it, without opening it again; when the list or the
    /// modes changed since and the order plays another entry next, that one starts instead.
    void MPlayerNextStarted();
    void PauseTimerTimer();
    void IntroTimerTimer();
    void PlayListClick();
    // The seek slider's handlers; `value` is where the user put the thumb.
    void SliderMouseDown(int value);
    void SliderMouseMove(int value, Qt::MouseButtons buttons);
    void SliderMouseUp(int value);
    void SliderChanged(int value);

signals:
    void playStateChanged(::PlayState state);
    /// The PLAY action's image (SetPlayImage).
    void playImageChanged(int imageIndex);
    /// PlayingItem is another entry, or its entry is in another row now (-1: none).
    void entryChanged(int row);
    void titleChanged(const QString& text);
    void timeTextChanged(const QString& text);
    void positionChanged(int ms);
    /// The slider's range (0 … maximumMs) and whether it is live.
    void rangeChanged(int maximumMs, bool seekable);
    void modesChanged(const Player::Modes& modes);
    /// A picture-bearing entry started (true) or the player reset or started sound (false).
    void videoShown(bool shown);

private:
    void listenToTimersAndDevice();
    PlayerDevice& device() const;
    void startRow(int row);
    void startMediaFile(int row);
    void startCdTrack(int row);
    void finishStart();
    /// The entry ran to its end: the next one starts, or at the end of the order the device
    /// stops and the player resets.
    void endOfEntry();
    /// The player's side of the choice of the entry handed over.
    HandOverChoice::Conditions handOverConditions() const;
    /// The row the order plays next under `conditions` when the next entry may follow on the
    /// device; -1 otherwise.
    int nextRowToFollow(const HandOverChoice::Conditions& conditions) const;
    /// The row the order plays next when it can follow the playing entry on the device without
    /// a gap (continuous play of sound files, no introduction countdown); -1 otherwise.
    int gaplessNextRow() const;
    /// Decides the entry to hand over and tells the device its file (or none), when that changed.
    void handOverNext();
    /// The play order's slots become `order` (the choice of the next entry follows).
    void setOrderSlots(const std::vector<int>& order);
    void setPlayState(::PlayState playState);
    void setIsPlaying(bool playing);
    void setPlayingItem(int row);
    void setTitle(const QString& text);
    void setTimeText(const QString& text);
    void setPosition(int ms);
    void setRange(int maximumMs, bool seekable);
    /// The entry's length when it has none yet, or has the one this play gave it (the model
    /// marks the list modified).
    void learnLength(int row, int lengthMs);
    /// The file plays at `position`, past the range: the range and the length follow the device.
    void followPlayedLength(int position);
    /// The file's stream ended: the length it played reaches its entry (learnLength).
    void learnPlayedLength();
    int firstSelectedRow() const;
    bool anySelected() const;
    void selectRow(int row, bool select);
    std::vector<int> orderSlots() const;
    bool rowExists(int row) const;
    bool devicePlaying() const;

    AppState& state_;
    UserSettings& settings_;
    Dialogs& dialogs_;
    PlayerDevice* device_;
    PlayListModel& model_;
    QItemSelectionModel* selection_;
    Timers timers_;
    ProgramTitle& title_;
    PlayerHost& host_;
    bool sliderMouseDown_ = false;  // between SliderMouseDown and SliderMouseUp
    bool adoptingStart_ = false;    // the device already plays the entry being started
    HandOverChoice handOver_;
    std::uint64_t lengthLearnedKey_ = 0;  // the entry whose length the play now playing filled in

    ::PlayState playState_ = ::PlayState::Stopped;
    bool isPlaying_ = false;
    bool userStopped_ = false;
    int mediaKind_ = -1;
    int trackStart_ = 0;
    int trackLength_ = 0;
    int playOrderIndex_ = -1;
    std::uint64_t playingKey_ = 0;   // PlayingItem: the key of its entry (0: none)
    mutable int playingRowHint_ = -1;  // the row it was last found in
    int toldRow_ = -1;                 // the row entryChanged told last
    QString playingPath_;
    int position_ = 0;
    int positionMaximum_ = 100000;  // the slider's range before any entry played
    bool seekable_ = false;
    QString titleText_ = QStringLiteral(" -");
    QString timeText_ = QStringLiteral("00:00 of 00:00");
};
