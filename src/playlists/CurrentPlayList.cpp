#include "playlists/CurrentPlayList.h"

#include "core/AppState.h"
#include "playlists/PlayControl.h"
#include "playlists/PlayListFile.h"
#include "playlists/TimeFormat.h"

#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QTreeView>

#include <stdexcept>

CurrentPlayList::CurrentPlayList(AppState& state, QTreeView* playList, QLineEdit* edPlayTitle,
                                 QLabel* pnTotalPlayTime, QObject* parent)
    : QObject(parent),
      state_(state),
      playList_(playList),
      edPlayTitle_(edPlayTitle),
      pnTotalPlayTime_(pnTotalPlayTime),
      model_(this) {
    if (playList_) playList_->setModel(&model_);
    connect(&model_, &PlayListModel::totalPlayTimeChanged, this, &CurrentPlayList::ShowTotalPlayTime);
    if (edPlayTitle_)
        connect(edPlayTitle_, &QLineEdit::textChanged, this, &CurrentPlayList::edPlayTitleChange);
    background_.hold();
    connect(&background_, &BackgroundRead::done, this, &CurrentPlayList::loaded);
    // A length learned marks the list modified (the model does); lengths of a list switched
    // away never come (the switch cancels them), so they cannot mark the list shown next.
}

void CurrentPlayList::attach(PlayControl& player) {
    if (player_) throw std::logic_error("CurrentPlayList: a player is attached already");
    player_ = &player;
}

PlayControl& CurrentPlayList::player() const {
    if (!player_) throw std::logic_error("CurrentPlayList: a list is loaded before a player was attached");
    return *player_;
}

void CurrentPlayList::LoadPlayListFile(const QString& path) {
    // Read first: a file that cannot be read changes nothing, so the shown list keeps its own
    // file and is never saved over the unreadable one.
    PlayListFileContent content = ReadPlayListFile(path);
    background_.cancel();  // a list read in the background is superseded
    showLoaded(path, std::move(content));
}

void CurrentPlayList::LoadPlayListFileInBackground(const QString& path) {
    // The list shown is on its way out (and saved, at a switch): lengths still coming for it
    // must not mark it modified after that.
    lengths_.cancel();
    ShowTotalPlayTime();  // not the progress of the measurement dropped
    auto result = std::make_shared<BackgroundResult>();
    result->path = path;
    backgroundResult_ = result;
    background_.start([result] {
        try {
            result->content = ReadPlayListFile(result->path);
        } catch (...) {
            result->error = std::current_exception();
        }
    });
}

void CurrentPlayList::dropLoading() {
    background_.cancel();
    backgroundResult_ = nullptr;
}

void CurrentPlayList::FinishLoading() {
    if (!background_.pending()) return;
    background_.wait();
    background_.taken();
    const std::shared_ptr<BackgroundResult> result = std::exchange(backgroundResult_, nullptr);
    if (result->error) {
        if (state_.PlayListFile.isEmpty()) state_.PlayListFile = result->path;
        std::rethrow_exception(result->error);
    }
    showLoaded(result->path, std::move(result->content));
    ShowPlayListTitle();
}

void CurrentPlayList::showLoaded(const QString& path, PlayListFileContent content) {
    PlayControl& control = player();  // before anything changes
    lengths_.cancel();  // the old list's lengths must not reach the new one
    state_.PlayListFile = path;
    state_.PlayListTitle = content.Title;

    // An empty player file name means nothing is open: it matches no entry, not even one
    // whose path is empty.
    // The last entry of the player's file is the player's entry; only it carries the mark.
    const QString playerFile = control.playerFileName();
    int playerRow = -1;
    if (!playerFile.isEmpty())
        for (int n = int(content.Entries.size()) - 1; n >= 0 && playerRow < 0; --n)
            if (content.Entries[size_t(n)].Path == playerFile) playerRow = n;
    if (playerRow >= 0)
        content.Entries[size_t(playerRow)].Image = control.playingEntryImage();
    model_.loadEntries(std::move(content.Entries));  // the total follows; not modified
    if (playerRow >= 0) control.FollowLoadedEntry(playerRow);

    const int selected = control.playOrderRow();
    if (playList_ && playList_->selectionModel() && selected >= 0 && selected < model_.count())
        playList_->selectionModel()->setCurrentIndex(
            model_.index(selected, 0),
            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);

    ShowTotalPlayTime();
    MeasureUnknownLengths();
}

void CurrentPlayList::MeasureUnknownLengths() {
    std::vector<LengthMeasurement::Job> jobs;
    for (int row = 0; row < model_.count(); ++row) {
        const PlayListEntry& e = model_.entry(row);
        if (e.LengthMs == 0 && e.Image != ImageNotFound) jobs.push_back({e.Key, row, e.Path});
    }
    if (jobs.empty()) return;
    // Entries added before the start are measured by their own command; entries gone since
    // are skipped by key.
    const std::uint64_t generation = lengths_.generation();
    QMetaObject::invokeMethod(
        this,
        [this, generation, jobs = std::move(jobs)]() mutable {
            if (generation != lengths_.generation()) return;
            emit unknownLengthsShown(std::move(jobs));
        },
        Qt::QueuedConnection);
}

void CurrentPlayList::SavePlayListFile(const QString& path) {
    WritePlayListFile(path, state_.PlayListTitle, model_.entries());
}

void CurrentPlayList::SavePlayListIfModified() {
    // The list shown while a read is pending is not the file's: the read is shown instead
    // (which is not modified), and nothing is written over the file.
    FinishLoading();
    if (!model_.modified()) return;
    if (edPlayTitle_) state_.PlayListTitle = edPlayTitle_->text();
    model_.saveWith([this](const std::vector<PlayListEntry>& entries) {
        WritePlayListFile(state_.PlayListFile, state_.PlayListTitle, entries);
    });
}

void CurrentPlayList::ShowPlayListTitle() {
    if (!edPlayTitle_) return;
    fillingTitle_ = true;
    edPlayTitle_->setText(state_.PlayListTitle);
    fillingTitle_ = false;
}

void CurrentPlayList::ShowTotalPlayTime() {
    if (pnTotalPlayTime_) pnTotalPlayTime_->setText(FormatTotalPlayTime(model_.totalPlayTimeMs()));
}

void CurrentPlayList::edPlayTitleChange() {
    if (fillingTitle_) return;
    model_.titleEdited();
}
