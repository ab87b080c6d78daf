/*
 * Passes each settings request on to the action list, the file browser or the window; an action
 * name the list lacks yields nullptr.
 */
#include "frame/WindowSettingsTargets.h"

#include "browser/FileBrowser.h"
#include "frame/ActionList.h"
#include "frame/TForm1.h"

QAction* WindowSettingsTargets::action(const QString& name) {
    return actions_.contains(name) ? actions_.get(name) : nullptr;
}

void WindowSettingsTargets::setHotTrack(bool on) { browser_.setHotTrack(on); }

void WindowSettingsTargets::setShowHints(bool on) { window_.setHintsShown(on); }

QString WindowSettingsTargets::presentFolder() { return browser_.presentFolder(); }
