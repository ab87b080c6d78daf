#include "playback/ProgramTitle.h"

#include "playback/TimeText.h"

#include <QObject>
#include <QVariant>

void ProgramTitle::SetProgramTitle(const QString& text) {
    text_ = ProgramTitleText(text);
    if (window_) window_->setProperty("windowTitle", text_);
    if (trayHint) trayHint(text_);
}
