#pragma once
#include <QString>
#include <functional>
#include <initializer_list>

class Dialogs;
struct AppState;
struct TSettings;

// What the main window's life decides for itself: the first show comes once, the close asks
// first while an entry plays, and the saves on the way out are each tried, a failure told.
// The steps themselves are the window's own calls, in order, in TForm1::FormCreate, FormShow,
// FormCloseQuery and FormClose.
class Lifecycle {
public:
    Lifecycle(AppState& state, TSettings& settings, Dialogs& dialogs);

    /// True at the window's first show only (FirstShowDone).
    bool firstShow();
    /// Asks before closing while `playing` (WarnCloseIfPlay); true when the close may go on.
    bool closeAllowed(bool playing);
    /// Runs the saves of the way out, each even when one before it failed. True when the
    /// window may close: every save succeeded, or the user, told what failed, chose to close
    /// anyway.
    bool savedForClose(std::initializer_list<std::function<void()>> saves);

private:
    AppState& state_;
    TSettings& settings_;
    Dialogs& dialogs_;
};
