#pragma once
#include <functional>

class Dialogs;

// The general error guard. Every action and event handler runs inside it: an exception that
// leaves the handler is shown through the dialog service with its text, the rest of the
// handler is skipped, and the program goes on. Qt never sees an exception.
/// Runs `handler`; returns false when it failed (the error has been shown).
bool runGuarded(Dialogs& dialogs, const std::function<void()>& handler);
