#pragma once
#include <QTimer>
#include <QWidget>

// A small looping animation (a magnifier circling over a page) that tells the user a search
// is running. Inactive it shows its stop frame.
class FindFileAnimation : public QWidget {
public:
    static constexpr int kFrames = 12;
    static constexpr int kStopFrame = 8;
    static constexpr int kFrameMs = 80;

    explicit FindFileAnimation(QWidget* parent = nullptr);
    void setActive(bool active);
    bool isActive() const { return timer_.isActive(); }
    int frame() const { return frame_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QTimer timer_;
    int frame_ = kStopFrame;
};
