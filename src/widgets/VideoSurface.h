#pragma once
#include <QImage>
#include <QString>
#include <QWidget>

class PlayerDevice;

// The display surface of the player (pnVIDEO): paints the pictures the device decodes, scaled
// to fit and centred on black, with a line of text under them when the device reports that
// pictures cannot be shown. Without a picture it shows its caption "none".
class VideoSurface : public QWidget {
    Q_OBJECT
public:
    explicit VideoSurface(QWidget* parent = nullptr);

    /// Shows the device's pictures (its signal frameReady(QImage)) and problems (its signal
    /// videoProblemChanged(QString)), and clears itself when the device closes. A device
    /// without those signals only clears it.
    void follow(PlayerDevice& device);

    QImage frame() const { return frame_; }
    QString message() const { return message_; }
    /// Pictures shown since the last clear().
    int framesShown() const { return framesShown_; }

public slots:
    void showFrame(const QImage& frame);
    /// A line of text for the page (a missing decoder); empty removes it.
    void showMessage(const QString& text);
    /// Back to the caption "none" with no picture and no message.
    void clear();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage frame_;
    QString message_;
    int framesShown_ = 0;
};
