/*
 * Stores the resolved title, then hands it to whichever receivers are set.
 */
#include "playback/ProgramTitle.h"

#include "playback/TimeText.h"

void ProgramTitle::SetProgramTitle(const QString& text) {
    text_ = ProgramTitleText(text);
    if (showOnWindow_) showOnWindow_(text_);
    if (trayHint) trayHint(text_);
}
