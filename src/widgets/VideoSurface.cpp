/*
 * Keeps the latest picture and message and paints from them alone. The slots just store their
 * argument and call update(), so pictures arriving faster than the widget repaints replace each
 * other and the last one is drawn.
 */
#include "widgets/VideoSurface.h"

#include "platform/PlayerDevice.h"

#include <QPainter>

VideoSurface::VideoSurface(QWidget* parent) : QWidget(parent) {
    // Qt then skips erasing the background, so paintEvent must fill the whole rectangle on each
    // path.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(40, 30);
    setAccessibleDescription(QStringLiteral("Video movies are shown here"));
}

// Call it once per device: a second call would connect again and deliver each picture twice.
void VideoSurface::follow(PlayerDevice& device) {
    // By name: the devices that bear pictures are not known to this layer.
    const QMetaObject* meta = device.metaObject();
    if (meta->indexOfSignal("frameReady(QImage)") >= 0)
        connect(&device, SIGNAL(frameReady(QImage)), this, SLOT(showFrame(QImage)));
    if (meta->indexOfSignal("videoProblemChanged(QString)") >= 0)
        connect(&device, SIGNAL(videoProblemChanged(QString)), this, SLOT(showMessage(QString)));
    connect(&device, &PlayerDevice::videoChanged, this, [this](bool hasVideo) {
        if (!hasVideo) clear();
    });
}

void VideoSurface::showFrame(const QImage& frame) {
    frame_ = frame;
    // Counts pictures received, not paints.
    ++framesShown_;
    update();
}

void VideoSurface::showMessage(const QString& text) {
    message_ = text;
    update();
}

void VideoSurface::clear() {
    frame_ = QImage();
    message_.clear();
    framesShown_ = 0;
    update();
}

void VideoSurface::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (frame_.isNull()) {
        painter.fillRect(rect(), palette().window());
        painter.setPen(palette().windowText().color());
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap,
                         message_.isEmpty() ? QStringLiteral("none") : message_);
        return;
    }
    painter.fillRect(rect(), Qt::black);
    QRect area = rect();
    // Leaves a strip of one text line plus 4 pixels, so the picture does not run under the
    // message.
    if (!message_.isEmpty()) area.setBottom(area.bottom() - fontMetrics().height() - 4);
    // The largest size that fits with the proportions kept: 640x480 in an area of 400x400 becomes
    // 400x300.
    const QSize size = frame_.size().scaled(area.size(), Qt::KeepAspectRatio);
    const QRect target(area.center() - QPoint(size.width() / 2, size.height() / 2), size);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, frame_);
    if (!message_.isEmpty()) {
        painter.setPen(Qt::white);
        painter.drawText(rect().adjusted(2, 0, -2, -2), Qt::AlignHCenter | Qt::AlignBottom, message_);
    }
}
