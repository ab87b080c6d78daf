#pragma once
#include "platform/Error.h"
#include "platform/PlayerDevice.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include <utility>

// A player device driven by the test: it plays nothing, but keeps a mode, a position and the
// open file as a real device would, answers lengths set by the test, can fail an open, and
// records every call ("open /a.wav", "play", "seek 360000", ...). A file handed with
// setNextFile follows when the test says the stream ran dry and the next one began.
//
// Behaviour: open closes, then opens FileName (or the CD for DeviceType CDAudio) and stands
// Stopped at 0; play -> Playing; pause toggles Playing <-> Paused; stop -> Stopped; seek moves
// and leaves a playing device Stopped; close -> NotReady. Calls that need an open device throw
// SonabelError when none is open, as the real one does.
class ScriptedDevice : public PlayerDevice {
public:
    // --- what the test sets ---
    QHash<QString, int> lengths;   // by path; a file not listed has defaultLength
    int defaultLength = 180000;
    QSet<QString> failingOpens;    // paths whose open fails with failText
    QString failText = "The file could not be opened.";
    QSet<QString> videoFiles;      // paths that carry pictures
    QHash<int, std::pair<int, int>> cdTracks;  // track -> (start on the disc, length)
    QString identity = "3371973";
    bool failStop = false;         // stop() throws (the STOP action swallows it)

    // --- what the test reads ---
    QStringList calls;
    DeviceMode modeNow = DeviceMode::NotReady;
    int positionNow = 0;
    bool isOpen = false;
    QString nextFile;  // what setNextFile handed last
    QString handed;    // what the end of the stream took

    /// The open file ran to its end: the device stands Stopped at its length.
    void finish() {
        positionNow = length();
        modeNow = DeviceMode::Stopped;
    }
    /// The stream ended and the device says so (as the real one tells its bus's end of stream).
    void endStream() {
        finish();
        emit ended();
    }
    /// The stream ran dry (playbin's about-to-finish): the file handed last is taken.
    void takeNextFile() { handed = std::exchange(nextFile, QString()); }
    /// The taken file's stream begins where the last one ended: it is the open file now.
    void startHandedFile() {
        if (handed.isEmpty()) return;
        fileName_ = openFile_ = std::exchange(handed, QString());
        calls << "next " + openFile_;
        positionNow = 0;
        modeNow = DeviceMode::Playing;
        emit nextStarted();
    }
    /// Plays on by `ms` (the position a poll then reads).
    void advance(int ms) { positionNow += ms; }
    /// The calls since the last take, and forget them.
    QStringList take() {
        QStringList c = calls;
        calls.clear();
        return c;
    }

    void setFileName(const QString& path) override { fileName_ = path; }
    QString fileName() const override { return fileName_; }
    void setDeviceType(DeviceType type) override { type_ = type; }
    void requestNotify() override {}
    void open() override {
        close();
        const QString what = type_ == DeviceType::CDAudio ? QStringLiteral("cdaudio") : fileName_;
        calls << "open " + what;
        if (failingOpens.contains(fileName_)) throw SonabelError(failText);
        isOpen = true;
        openFile_ = what;
        modeNow = DeviceMode::Stopped;
        positionNow = 0;
    }
    void setTimeFormatMs() override { need(); }
    void play() override {
        need();
        calls << "play";
        // At the end it stays there; a file of unknown length (0) plays.
        if (positionNow >= length() && length() > 0 && type_ != DeviceType::CDAudio)
            modeNow = DeviceMode::Stopped;
        else modeNow = DeviceMode::Playing;
    }
    void pause() override {
        need();
        calls << "pause";
        if (modeNow == DeviceMode::Playing) modeNow = DeviceMode::Paused;
        else if (modeNow == DeviceMode::Paused) modeNow = DeviceMode::Playing;
    }
    void stop() override {
        need();
        calls << "stop";
        if (failStop) throw SonabelError("stop failed");
        modeNow = DeviceMode::Stopped;
    }
    void close() override {
        nextFile.clear();
        handed.clear();
        if (!isOpen) return;
        calls << "close";
        isOpen = false;
        modeNow = DeviceMode::NotReady;
    }
    int position() const override {
        need();
        return positionNow;
    }
    void seek(int ms) override {
        need();
        calls << QStringLiteral("seek %1").arg(ms);
        positionNow = ms;
        if (modeNow == DeviceMode::Playing) modeNow = DeviceMode::Stopped;
    }
    int length() const override {
        need();
        if (type_ == DeviceType::CDAudio) return 0;
        return lengths.value(openFile_, defaultLength);
    }
    int trackPosition(int track) const override {
        need();
        return cdTracks.value(track).first;
    }
    int trackLength(int track) const override {
        need();
        return cdTracks.value(track).second;
    }
    DeviceMode mode() const override { return isOpen ? modeNow : DeviceMode::NotReady; }
    QString cdIdentity() override { return identity; }
    bool hasVideo() const override { return isOpen && videoFiles.contains(openFile_); }
    void setNextFile(const QString& path) override { nextFile = path; }

private:
    void need() const {
        if (!isOpen) throw SonabelError("The device is not open.");
    }
    QString fileName_;
    QString openFile_;
    DeviceType type_ = DeviceType::AutoSelect;
};
