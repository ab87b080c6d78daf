#include "playlists/CurrentPlayList.h"

#include "core/AppState.h"
#include "playlists/PlayListFile.h"
#include "playlists/TimeFormat.h"

#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QTreeView>

#include <cstdint>

CurrentPlayList::CurrentPlayList(AppState& state, QTreeView* playList, QLineEdit* edPlayTitle,
                                 QLabel* pnTotalPlayTime, PlayerFileName playerFileName,
                                 QObject* parent)
    : QObject(parent),
      state_(state),
      playList_(playList),
      edPlayTitle_(edPlayTitle),
      pnTotalPlayTime_(pnTotalPlayTime),
      playerFileName_(std::move(playerFileName)),
      model_(this) {
    if (playList_) playList_->setModel(&model_);
    if (edPlayTitle_)
        connect(edPlayTitle_, &QLineEdit::textChanged, this, &CurrentPlayList::edPlayTitleChange);
}

void CurrentPlayList::LoadPlayListFile(const QString& path) {
    // Read first: a file that cannot be read changes nothing, so the shown list keeps its own
    // file and is never saved over the unreadable one.
    PlayListFileContent content = ReadPlayListFile(path);
    state_.PlayListFile = path;
    state_.PlayListTitle = content.Title;

    // An empty player file name means nothing is open: it matches no entry, not even one
    // whose path is empty.
    const QString playerFile = playerFileName_ ? playerFileName_() : QString();
    const int mark = state_.PlayState == 1 ? ImagePlaying
                     : state_.IsPlaying    ? ImagePaused
                                           : ImageOrdinary;
    std::uint32_t total = 0;  // 32-bit milliseconds; a sum past the range wraps, never traps
    for (int n = 0; n < int(content.Entries.size()); ++n) {
        PlayListEntry& e = content.Entries[size_t(n)];
        if (!playerFile.isEmpty() && e.Path == playerFile) {
            e.Image = mark;
            state_.PlayOrderIndex = state_.PlayingItem = n;
        }
        total += std::uint32_t(e.LengthMs);
    }
    state_.TotalPlayTimeMs = int(total);
    model_.setEntries(std::move(content.Entries));

    const int selected = state_.PlayOrderIndex;
    if (playList_ && playList_->selectionModel() && selected >= 0 && selected < model_.count())
        playList_->selectionModel()->setCurrentIndex(
            model_.index(selected, 0),
            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);

    state_.PlayListModified = false;
    ShowTotalPlayTime();
}

void CurrentPlayList::SavePlayListFile(const QString& path) {
    WritePlayListFile(path, state_.PlayListTitle, model_.entries());
}

void CurrentPlayList::SavePlayListIfModified() {
    if (!state_.PlayListModified) return;
    if (edPlayTitle_) state_.PlayListTitle = edPlayTitle_->text();
    SavePlayListFile(state_.PlayListFile);
    state_.PlayListModified = false;
}

void CurrentPlayList::ShowPlayListTitle() {
    if (!edPlayTitle_) return;
    fillingTitle_ = true;
    edPlayTitle_->setText(state_.PlayListTitle);
    fillingTitle_ = false;
}

void CurrentPlayList::ShowTotalPlayTime() {
    if (pnTotalPlayTime_) pnTotalPlayTime_->setText(FormatTotalPlayTime(state_.TotalPlayTimeMs));
}

void CurrentPlayList::edPlayTitleChange() {
    if (fillingTitle_) return;
    state_.PlayListModified = true;
}
