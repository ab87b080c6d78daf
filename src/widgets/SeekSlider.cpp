/*
 * Replaces QSlider's handling of mouse, keys and wheel. A left press starts either a drag or
 * stepping, never both, and records the value; moves update the drag or the stepping target, and
 * the release emits SliderChanged if the value differs from the recorded one. While stepping, the
 * timer calls stepTowardsMouse until the thumb reaches the mouse.
 */
#include "widgets/SeekSlider.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QWheelEvent>

SeekSlider::SeekSlider(QWidget* parent) : QSlider(Qt::Horizontal, parent) {
    setMouseTracking(true);  // moves over the slider are reported without a button held
    setSingleStep(increment_);
    setPageStep(increment_);
    repeat_.setSingleShot(false);
    // The first timeout comes after the long delay and then shortens the interval: a held click
    // steps at about 0, 300, 400 and 500 ms.
    connect(&repeat_, &QTimer::timeout, this, [this] {
        repeat_.setInterval(RepeatPeriodMs);
        stepTowardsMouse();
    });
}

void SeekSlider::setIncrement(int ms) {
    increment_ = qMax(1, ms);
    setSingleStep(increment_);
    setPageStep(increment_);
}

void SeekSlider::setMaximum(int max) {
    if (max <= minimum()) return;
    QSlider::setMaximum(max);
}

QRect SeekSlider::handleRect() const {
    QStyleOptionSlider opt;
    initStyleOption(&opt);
    return style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, this);
}

// The offset is the distance from the thumb's leading edge to the mouse. The thumb's own length is
// taken off the groove: with a groove of 210 pixels from 0, a thumb of 10 and a range of 0 to
// 1000, position 105 with offset 5 gives 100 of 200, so 500.
int SeekSlider::valueAt(QPoint pos, int handleOffset) const {
    QStyleOptionSlider opt;
    initStyleOption(&opt);
    const QRect groove = style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderGroove, this);
    const QRect handle = style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, this);
    const bool horizontal = orientation() == Qt::Horizontal;
    const int handleLength = horizontal ? handle.width() : handle.height();
    const int start = horizontal ? groove.x() : groove.y();
    const int span = (horizontal ? groove.width() : groove.height()) - handleLength;
    return QStyle::sliderValueFromPosition(minimum(), maximum(), along(pos) - handleOffset - start,
                                           qMax(1, span), opt.upsideDown);
}

void SeekSlider::mousePressEvent(QMouseEvent* e) {
    emit SliderMouseDown(e->button());
    e->accept();
    // Other buttons are only reported, and a gesture already under way is not restarted.
    if (e->button() != Qt::LeftButton || dragging_ || stepping_) return;
    valueAtPress_ = value();
    mousePos_ = e->position().toPoint();
    const QRect handle = handleRect();
    if (handle.contains(mousePos_)) {
        dragging_ = true;
        dragOffset_ = along(mousePos_) - along(handle.topLeft());
        setSliderDown(true);
        return;
    }
    stepping_ = true;
    stepTowardsMouse();
    // Started even if the first step reached the click; the first timeout then finds that out and
    // stops the timer.
    repeat_.start(RepeatDelayMs);
}

void SeekSlider::stepTowardsMouse() {
    const QRect handle = handleRect();
    if (handle.contains(mousePos_)) {  // the thumb has reached the click
        repeat_.stop();
        return;
    }
    const int target = valueAt(mousePos_, (orientation() == Qt::Horizontal ? handle.width()
                                                                             : handle.height()) / 2);
    const int before = value();
    // Stopping the timer leaves stepping_ set, so the release still reports the change.
    if (target == before) {
        repeat_.stop();
        return;
    }
    const bool towardsMax = target > before;
    // Clamped before the step is added, which also avoids overflow near the int limits: at 10000
    // with maximum 12000 and increment 5000, min(7000, 10000) + 5000 gives 12000.
    setValue(towardsMax ? qMin(maximum() - increment_, before) + increment_
                        : qMax(minimum() + increment_, before) - increment_);
    if (value() == before) repeat_.stop();
}

void SeekSlider::mouseMoveEvent(QMouseEvent* e) {
    // Keeping the grab offset stops the thumb from jumping to centre itself under the mouse.
    if (dragging_) setValue(valueAt(e->position().toPoint(), dragOffset_));
    else if (stepping_) mousePos_ = e->position().toPoint();
    e->accept();
    emit SliderMouseMove(e->buttons());
}

void SeekSlider::mouseReleaseEvent(QMouseEvent* e) {
    e->accept();
    if (e->button() == Qt::LeftButton && (dragging_ || stepping_)) {
        repeat_.stop();
        // The drag ends before SliderChanged is emitted, so a handler sees isSliderDown() false.
        if (dragging_) setSliderDown(false);
        dragging_ = stepping_ = false;
        if (value() != valueAtPress_) emit SliderChanged();
    }
    emit SliderMouseUp(e->button());
}

// Steps are clamped as in stepTowardsMouse. A held key that auto-repeats emits SliderChanged for
// each repeat that moves the value.
void SeekSlider::keyPressEvent(QKeyEvent* e) {
    const int before = value();
    switch (e->key()) {
    case Qt::Key_Left:
    case Qt::Key_Down:
        setValue(qMax(minimum() + increment_, before) - increment_);
        break;
    case Qt::Key_Right:
    case Qt::Key_Up:
        setValue(qMin(maximum() - increment_, before) + increment_);
        break;
    case Qt::Key_Home:
        setValue(minimum());
        break;
    case Qt::Key_End:
        setValue(maximum());
        break;
    default:
        QWidget::keyPressEvent(e);  // no other key moves the value behind the player's back
        return;
    }
    e->accept();
    if (value() != before) emit SliderChanged();
}

// Ignored rather than accepted, so the wheel event goes on to the parent widget.
void SeekSlider::wheelEvent(QWheelEvent* e) { e->ignore(); }
