/*
 * Stores the title, or the product name when empty, and announces it.
 */
#include "playback/ProgramTitle.h"

#include "playback/TimeText.h"

void ProgramTitle::SetProgramTitle(const QString& text) {
    text_ = ProgramTitleText(text);
    // Emitted even when the text is unchanged.
    emit changed(text_);
}
