/*
 * Passes the settings through the Options dialog and, after OK, applies them, asks for a new
 * listing and saves, in that order.
 */
#include "frame/OptionsCommand.h"

#include "frame/SettingsIO.h"
#include "frame/TOptForm.h"
#include "platform/Dialogs.h"

OptionsCommand::OptionsCommand(TSettings& settings, TOptForm& dialog, Dialogs& dialogs,
                               SettingsIO& io, QObject* parent)
    : QObject(parent), settings_(settings), dialog_(dialog), dialogs_(dialogs), io_(io) {}

void OptionsCommand::OPTIONSExecute() {
    dialog_.copyFrom(settings_);
    if (dialogs_.showModal(dialog_) != ModalResult::Ok) return;
    dialog_.copyTo(settings_);
    io_.ApplyOptions();
    // Directly connected slots have finished before saving starts.
    emit listFolderAgain();
    io_.SaveSettings();
}
