#include "playback/ProgramTitle.h"

#include "playback/TimeText.h"

#include <QWidget>

void ProgramTitle::SetProgramTitle(const QString& text) {
    text_ = ProgramTitleText(text);
    if (window_) window_->setWindowTitle(text_);
    if (trayHint) trayHint(text_);
}
