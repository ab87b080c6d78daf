/*
 * Draws a page with a magnifier circling over it, driven by a timer that advances the frame number
 * and asks for a repaint. Painting depends on that number alone, so stopping the timer and setting
 * the number is enough to freeze the picture.
 */
#include "desktop/FindFileAnimation.h"

#include <QPainter>
#include <QtMath>

FindFileAnimation::FindFileAnimation(QWidget* parent) : QWidget(parent) {
    setFixedSize(16, 16);
    timer_.setInterval(kFrameMs);
    connect(&timer_, &QTimer::timeout, this, [this] {
        frame_ = (frame_ + 1) % kFrames;
        update();
    });
}

void FindFileAnimation::setActive(bool active) {
    if (active) {
        timer_.start();
    } else {
        timer_.stop();
        // Starting does not reset the frame, so the next run goes on from here.
        frame_ = kStopFrame;
    }
    update();
}

void FindFileAnimation::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The page.
    p.setPen(QPen(Qt::darkGray, 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(2.5, 1.5, 9, 12));
    p.setPen(QPen(Qt::lightGray, 1));
    for (int y = 4; y <= 11; y += 2) p.drawLine(QPointF(4, y + 0.5), QPointF(10, y + 0.5));
    // The magnifier, moving round a small circle one step per frame.
    const qreal angle = 2 * M_PI * frame_ / kFrames;
    // Frame 3 of 12 gives a quarter turn and the centre (8, 9.5); y grows downwards, so the
    // magnifier runs clockwise.
    const QPointF centre(8 + 2.5 * qCos(angle), 7 + 2.5 * qSin(angle));
    p.setPen(QPen(QColor(40, 40, 120), 1.5));
    p.setBrush(QColor(170, 210, 255, 160));
    p.drawEllipse(centre, 3, 3);
    p.drawLine(centre + QPointF(2.2, 2.2), centre + QPointF(5, 5));
}
