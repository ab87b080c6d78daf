#pragma once
// The real main window with a scripted player device and a play list of real (empty) files.
#include "frame/TForm1.h"
#include "platform/ClickLabel.h"
#include "platform/SeekSlider.h"
#include "playback/Player.h"
#include "playback/ProgramTitle.h"
#include "playlists/CurrentPlayList.h"
#include "support/MainWindowHarness.h"
#include "support/ScriptedDevice.h"
#include "support/TestEnv.h"

#include <QFileInfo>
#include <QLabel>
#include <QTreeView>
#include <gtest/gtest.h>

class PlayerFixture : public testing::Test {
protected:
    PlayerFixture() {
        player().random = SeededRandom(1234);
        settings().IntroLen = 20;
        form().IntroTimer.setInterval(0);  // no countdown unless a test asks for one
    }

    TForm1& form() { return h.form(); }
    Player& player() { return *form().player; }
    PlayListModel& model() { return form().currentPlayList->model(); }
    AppState& state() { return form().state; }
    TSettings& settings() { return form().settings; }
    QTreeView* playList() { return form().ui.PlayList; }
    SeekSlider* slider() { return form().ui.Slider; }
    QString mode() { return form().ui.stMode->text(); }
    QString timeText() { return form().ui.stTime->text(); }

    /// Entries named by their files' base names, each file created empty in a temporary
    /// folder (names starting with "missing" are not created).
    void setEntries(const QStringList& names) {
        std::vector<PlayListEntry> entries;
        for (const QString& name : names) entries.push_back(entry(name));
        model().setEntries(std::move(entries));
    }
    PlayListEntry entry(const QString& name) {
        PlayListEntry e;
        e.Description = QFileInfo(name).completeBaseName();
        e.Path = dir + "/" + name;
        if (!name.startsWith("missing")) TestEnv::writeFile(e.Path, "ID3");
        return e;
    }
    QString path(const QString& name) { return dir + "/" + name; }

    void run(const char* action) { form().actions.run(QString::fromLatin1(action)); }
    void poll() { emit form().MPlayerTimer.timeout(); }
    /// The playing entry ran to its end and the poll noticed.
    void finishAndPoll() {
        device.finish();
        poll();
    }
    void select(int row) {
        playList()->selectionModel()->select(model().index(row, 0),
                                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    /// Descriptions of the entries opened on the device, in order ("a b c").
    QString opened() {
        QStringList names;
        for (const QString& c : device.take())
            if (c.startsWith("open ")) names << QFileInfo(c.mid(5)).completeBaseName();
        return names.join(' ');
    }
    int image(int row) { return model().entry(row).Image; }

    ScriptedDevice device;
    MainWindowHarness h{&device};
    QString dir = TestEnv::makeTempDir("media");
};
