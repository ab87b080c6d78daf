/*
 * Moves the settings between a store, the shared TSettings record and the main window.
 * LoadSettings fills the record and directly sets the file pane and the folder box; the timers,
 * ticks, hints and hot tracking follow only when ApplyOptions runs, so it has to come after a load
 * or a change to the record. SaveSettings takes most values from the record, but reads the pane,
 * the box's items and the present folder from the window at that moment.
 */
#include "frame/SettingsIO.h"

#include "core/StringListValue.h"
#include "platform/FolderPath.h"
#include "platform/SettingsStore.h"
#include "platform/Timer.h"

#include <QAction>
#include <QComboBox>
#include <QSignalBlocker>
#include <QWidget>
#include <algorithm>
#include <memory>

namespace {
const QString kMain = QStringLiteral("Main");
const QString kBookmarks = QStringLiteral("Bookmarks");

// The caller owns the store, which is closed with the unique_ptr at the end of each operation, so
// nothing stays open between a load and a save.
std::unique_ptr<SettingsStore> openStore(const QString& file) {
    return file.isEmpty() ? std::make_unique<SettingsStore>()
                          : std::make_unique<SettingsStore>(file);
}

// Replaces the folder box's items without letting it navigate: the box keeps its text and
// tells no one (adding the first item would otherwise make it the current text).
void setItems(QComboBox* box, const QStringList& items) {
    const QSignalBlocker blocker(box);
    const QString text = box->currentText();
    box->setUpdatesEnabled(false);
    box->clear();
    box->addItems(items);
    // addItems makes the first item current in an empty box, so the selection is dropped again.
    // That also empties an editable box's text, which is why the saved text is put back only after
    // this step.
    box->setCurrentIndex(-1);
    if (box->isEditable()) box->setEditText(text);
    box->setUpdatesEnabled(true);
}

QStringList itemsOf(const QComboBox* box) {
    QStringList items;
    for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
    return items;
}
}  // namespace

// The controls are copied, so a pointer the caller fills in later is not seen here, while the
// record and the targets are held by reference and must outlive this object.
SettingsIO::SettingsIO(TSettings& settings, const SettingsControls& controls,
                       SettingsTargets& targets, QString storeFile)
    : settings_(settings), controls_(controls), targets_(targets), storeFile_(std::move(storeFile)) {}

QAction* SettingsIO::action(const char* name) const {
    return targets_.action(QString::fromLatin1(name));
}

void SettingsIO::LoadSettings() {
    const auto store = openStore(storeFile_);
    TSettings& s = settings_;
    const TSettings d;  // the defaults

    // The name is the key in the store and must be spelt as in SaveSettings, or a saved value is
    // not found again and the default is used at each start.
    const auto readBool = [&](const char* name, bool& field, bool def) {
        field = store->readBool(kMain, QString::fromLatin1(name), def);
    };
    readBool("SwitchToPlayList", s.SwitchToPlayList, d.SwitchToPlayList);
    readBool("ReadTimeInPlayList", s.ReadTimeInPlayList, d.ReadTimeInPlayList);
    readBool("AutoStartPlay", s.AutoStartPlay, d.AutoStartPlay);
    readBool("HotTrack", s.HotTrack, d.HotTrack);
    readBool("WarningEmpty", s.WarningEmpty, d.WarningEmpty);
    readBool("TrackPlaying", s.TrackPlaying, d.TrackPlaying);
    readBool("AutoFillEmpty", s.AutoFillEmpty, d.AutoFillEmpty);
    readBool("MinToTray", s.MinToTray, d.MinToTray);
    readBool("ShowHints", s.ShowHints, d.ShowHints);
    readBool("ShowTitleInCaption", s.ShowTitleInCaption, d.ShowTitleInCaption);
    readBool("ShowTimeInCaption", s.ShowTimeInCaption, d.ShowTimeInCaption);
    readBool("ShowFullpathInTip", s.ShowFullpathInTip, d.ShowFullpathInTip);
    readBool("WarnCloseIfPlay", s.WarnCloseIfPlay, d.WarnCloseIfPlay);
    readBool("WarnReadOnly", s.WarnReadOnly, d.WarnReadOnly);
    readBool("Loop", s.Loop, d.Loop);
    readBool("Intro", s.Intro, d.Intro);
    readBool("Shuffle", s.Shuffle, d.Shuffle);
    readBool("Reverse", s.Reverse, d.Reverse);
    readBool("TimeRem", s.TimeRem, d.TimeRem);

    // A hand-edited store may hold integers outside the controls' ranges: clamp them, so the
    // program and the Options dialog agree on the value in use.
    s.KBM = std::clamp(store->readInteger(kMain, "KBM", d.KBM), 0, TSettings::KBMMax);
    // A stored -5 becomes 0 and a value above FolderTimeMax becomes FolderTimeMax.
    s.FolderTime =
        std::clamp(store->readInteger(kMain, "FolderTime", d.FolderTime), 0, TSettings::FolderTimeMax);
    s.IntroLen =
        std::clamp(store->readInteger(kMain, "IntroLen", d.IntroLen), 0, TSettings::IntroLenMax);
    s.LastDir = store->readString(kMain, "LastDir", d.LastDir);

    const bool fileListVisible = store->readBool(kMain, "FileListVisible", true);
    if (controls_.leftPanel) {
        controls_.leftPanel->setVisible(fileListVisible);
        // The window may not be shown yet: the pane's own flag is what counts.
        if (QAction* a = action("VISIBLE_FILE")) a->setChecked(!controls_.leftPanel->isHidden());
    }

    const QStringList bookmarks = LoadStringList(*store, kBookmarks);
    if (controls_.bookmarks) setItems(controls_.bookmarks, bookmarks);
}

void SettingsIO::SaveSettings() {
    const auto store = openStore(storeFile_);
    const TSettings& s = settings_;
    // A setting added here needs its readBool in LoadSettings under the same name.
    const auto writeBool = [&](const char* name, bool value) {
        store->writeBool(kMain, QString::fromLatin1(name), value);
    };
    store->writeInteger(kMain, "KBM", s.KBM);
    store->writeInteger(kMain, "FolderTime", s.FolderTime);
    store->writeInteger(kMain, "IntroLen", s.IntroLen);
    writeBool("SwitchToPlayList", s.SwitchToPlayList);
    writeBool("ReadTimeInPlayList", s.ReadTimeInPlayList);
    writeBool("AutoStartPlay", s.AutoStartPlay);
    writeBool("HotTrack", s.HotTrack);
    writeBool("WarningEmpty", s.WarningEmpty);
    writeBool("TrackPlaying", s.TrackPlaying);
    writeBool("AutoFillEmpty", s.AutoFillEmpty);
    writeBool("ShowFullpathInTip", s.ShowFullpathInTip);
    writeBool("WarnCloseIfPlay", s.WarnCloseIfPlay);
    writeBool("WarnReadOnly", s.WarnReadOnly);
    writeBool("MinToTray", s.MinToTray);
    writeBool("ShowHints", s.ShowHints);
    writeBool("ShowTitleInCaption", s.ShowTitleInCaption);
    writeBool("ShowTimeInCaption", s.ShowTimeInCaption);
    writeBool("Loop", s.Loop);
    writeBool("Intro", s.Intro);
    writeBool("Shuffle", s.Shuffle);
    writeBool("Reverse", s.Reverse);
    writeBool("TimeRem", s.TimeRem);
    // isHidden tells the pane's own flag; isVisible would also be false while the whole window is
    // hidden, and the pane would then be stored as closed. Without a pane, true is written, the
    // same value LoadSettings falls back to.
    writeBool("FileListVisible", controls_.leftPanel ? !controls_.leftPanel->isHidden() : true);
    // "?": the tree holds no folder (the last one is on a removed stick, say). The stored folder
    // is kept for the next start then, instead of being forgotten.
    if (const QString present = targets_.presentFolder(); present != FolderPath::None)
        settings_.LastDir = present;
    // Written after the check above, so the store and the record end up with the same folder.
    store->writeString(kMain, "LastDir", settings_.LastDir);

    SaveStringList(*store, kBookmarks,
                   controls_.bookmarks ? itemsOf(controls_.bookmarks) : QStringList());
    // Comes after all the writes; an exception from one of them leaves the function before this
    // step.
    store->commit();
}

void SettingsIO::ApplyOptions() {
    const TSettings& s = settings_;
    targets_.setHotTrack(s.HotTrack);
    // FolderTime 5 gives 500 ms and IntroLen 10 gives 10000 ms. Nothing is clamped here: the
    // record must already hold values in range, as it does after LoadSettings.
    if (controls_.folderTimer) controls_.folderTimer->setInterval(s.FolderTime * 100);
    if (controls_.introTimer) controls_.introTimer->setInterval(s.IntroLen * 1000);
    const std::pair<const char*, bool> ticks[] = {
        {"INTRO", s.Intro}, {"LOOP", s.Loop}, {"SHUFFLE", s.Shuffle},
        {"REVERSE", s.Reverse}, {"TIMEREM", s.TimeRem}};
    // setChecked emits toggled but not triggered, so a slot connected to triggered does not run
    // when the ticks are brought in line with the record.
    for (const auto& [name, on] : ticks)
        if (QAction* a = action(name)) a->setChecked(on);
    // The caption is reset only when the title option is off; with it on, the present caption
    // stays as it is.
    targets_.setShowHints(s.ShowHints);
    if (controls_.mainWindow && !s.ShowTitleInCaption)
        controls_.mainWindow->setWindowTitle(QStringLiteral("Sonabel"));
}
