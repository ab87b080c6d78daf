#pragma once
#include "platform/PlayerDevice.h"
#include "platform/PlayerDeviceOptions.h"

#include <QImage>
#include <functional>
#include <memory>

// A player device that makes the real one only when it is first asked to do something, so
// that GStreamer and the libraries behind it are loaded at the first play or measurement,
// not at start-up. Until then it answers as a device with nothing open. Once made, every
// operation goes to the real device, and its signals come out of this one.
class DeferredPlayerDevice final : public PlayerDevice {
    Q_OBJECT
public:
    using Factory = std::function<std::unique_ptr<PlayerDevice>(const PlayerDeviceOptions&)>;

    DeferredPlayerDevice(PlayerDeviceOptions options, Factory factory, QObject* parent = nullptr);
    ~DeferredPlayerDevice() override;

    void setFileName(const QString& path) override;
    QString fileName() const override;
    void setDeviceType(DeviceType type) override;
    void requestNotify() override;
    void open() override;
    void setTimeFormatMs() override;
    void play() override;
    void pause() override;
    void stop() override;
    void close() override;
    int position() const override;
    void seek(int ms) override;
    int length() const override;
    int trackPosition(int track) const override;
    int trackLength(int track) const override;
    DeviceMode mode() const override;
    QString cdIdentity() override;
    bool hasVideo() const override;
    MediaTags tags() const override;
    QString cdSource() const override { return options_.cdSource; }
    void setNextFile(const QString& path) override;
    /// Makes the real device (loading the media module) when the options read headers.
    HeaderLengthReader headerLengthReader() override;

    /// Whether the real device has been made.
    bool made() const { return device_ != nullptr; }
    /// What keeps the pictures of the open file from being shown; empty when nothing does.
    QString videoProblem() const { return videoProblem_; }

signals:
    /// A decoded picture of the open file (when the options ask for pictures).
    void frameReady(const QImage& frame);
    /// videoProblem() changed.
    void videoProblemChanged(const QString& text);

private slots:
    void takeVideoProblem(const QString& text);

private:
    PlayerDevice& device() const;

    PlayerDeviceOptions options_;
    Factory factory_;
    mutable std::unique_ptr<PlayerDevice> device_;
    QString fileName_;
    DeviceType deviceType_ = DeviceType::AutoSelect;
    QString videoProblem_;
};
