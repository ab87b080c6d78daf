#pragma once
#include "playback/PlayOrder.h"

#include <QObject>
#include <QString>
#include <functional>

class Dialogs;
class PlayerDevice;
class PlayListModel;
class ProgramTitle;
class ClickLabel;
class QAction;
class QLabel;
class QTabWidget;
class QTreeView;
class QWidget;
class SeekSlider;
class Timer;
struct AppState;
struct TSettings;

// The player's state machine: which entry of the current play list plays and in which order,
// the end of an entry found by polling the device, the introduction countdown, the PLAY, PAUSE,
// STOP, PLAYNEXT and PLAYPREV actions, the four mode switches, the time box and the seek
// slider's handlers. It keeps the signs of all this on screen: stMode, the entries' marks, the
// PLAY action's image, the mode panels' colours and the program title.
//
// Owns the playback fields of AppState (PlayState, IsPlaying, UserStopped, MediaKind,
// TrackStart, TrackLength, PlayOrderIndex, PlayingItem, PlayingPath) and the entries'
// ShuffleSlot; writes LengthMs/TimeText of an entry whose length it learns while it plays,
// with TotalPlayTimeMs and PlayListModified.
//
// Positions and lengths are milliseconds. Device errors of an open, a seek or a play are not
// caught (the caller's error guard shows them), except in STOP.
class Player : public QObject {
    Q_OBJECT
public:
    struct Actions {
        QAction* PLAY = nullptr;
        QAction* LOOP = nullptr;
        QAction* SHUFFLE = nullptr;
        QAction* REVERSE = nullptr;
        QAction* INTRO = nullptr;
        QAction* TIMEREM = nullptr;
    };
    // The controls of the main window that show the player's state, as the window hands them
    // over (the window owns them and outlives the player).
    struct Widgets {
        QTabWidget* PageControl1 = nullptr;
        QWidget* TabSheet3 = nullptr;  // "VIDEO FRAME"
        QTreeView* PlayList = nullptr;
        QLabel* pnTotalPlayTime = nullptr;
        QLabel* stMode = nullptr;
        QLabel* stTitle = nullptr;
        ClickLabel* stTime = nullptr;
        ClickLabel* pnLoop = nullptr;
        ClickLabel* pnShuffle = nullptr;
        ClickLabel* pnReverse = nullptr;
        ClickLabel* pnIntro = nullptr;
        SeekSlider* Slider = nullptr;  // position in the entry playing, ms
    };
    struct Timers {
        Timer& PauseTimer;
        Timer& MPlayerTimer;
        Timer& IntroTimer;
    };
    // What other subsystems provide; an empty hook is a step that does not apply.
    struct Hooks {
        /// The LOAD action (loads the current folder into the play list).
        std::function<void()> load;
        /// Cancels the open in-place edit of `row`'s description (the old text stays). When
        /// empty, the player closes the view's open editor without committing it.
        std::function<void(int row)> cancelDescriptionEdit;
    };

    /// `device` is MPlayer (may be null: then every start fails with a message and the poll
    /// finds the device not ready).
    Player(AppState& state, TSettings& settings, Dialogs& dialogs, PlayerDevice* device,
           PlayListModel& model, Widgets ui, Actions actions, Timers timers,
           ProgramTitle& title, QObject* parent = nullptr);

    Hooks hooks;
    /// The generator of BuildPlayOrder; seeded from the clock, replaceable for repeatable runs.
    RandomPick random = ClockSeededRandom();

    // Operations used by other subsystems.
    /// Starts the entry at play-order `position`; a position outside the list does nothing.
    void PlayEntry(int position);
    /// Starts the entry in `row`, whatever the shuffle slots say; PlayOrderIndex becomes that
    /// entry's place in the play order. A row outside the list does nothing.
    void PlayEntryAtRow(int row);
    /// One step on in the current direction. `manual` (PLAY, PLAYNEXT): when no further entry
    /// exists the player is left as it was; otherwise IsPlaying and the mark are cleared first.
    void StepForward(bool manual = false);
    /// One step back (PLAYPREV); like a manual StepForward when no further entry exists.
    void StepBackward();
    void ResetPlayer();
    /// Clears the mark and the selection of the entry at PlayingItem (when it is a row).
    void UnmarkPlayingItem();
    /// The PLAY action's image: 20 while an entry of a playable kind was started, else 1.
    void SetPlayImage(bool playing);
    void ShowModeColours();
    /// Numbers the slots in row order and, with Shuffle on, shuffles them. `suspendRepaint`
    /// holds the play-list view's painting meanwhile.
    void BuildPlayOrder(bool suspendRepaint);

    // Time display (stTime and, with ShowTimeInCaption, the program title).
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
    void PauseTimerTimer();
    void IntroTimerTimer();
    void PlayListClick();
    void SliderMouseDown();
    void SliderMouseMove(Qt::MouseButtons buttons);
    void SliderMouseUp();
    void SliderChanged();

signals:
    /// A double-click in the play list: the window runs the PLAY action.
    void playListDoubleClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    PlayerDevice& device() const;
    void startRow(int row);
    void startMediaFile(int row);
    void startCdTrack(int row);
    void finishStart();
    void showVideoPage(bool pictures);
    void setPlayState(int playState);
    void learnLength(int row, int lengthMs);
    int firstSelectedRow() const;
    bool anySelected() const;
    void selectRow(int row, bool select);
    void cancelDescriptionEdit(int row);
    std::vector<int> orderSlots() const;
    bool rowExists(int row) const;
    bool devicePlaying() const;

    AppState& state_;
    TSettings& settings_;
    Dialogs& dialogs_;
    PlayerDevice* device_;
    PlayListModel& model_;
    const Widgets ui_;
    Actions actions_;
    Timers timers_;
    ProgramTitle& title_;
    bool sliderMouseDown_ = false;  // between SliderMouseDown and SliderMouseUp
};
