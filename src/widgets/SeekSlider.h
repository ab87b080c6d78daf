#pragma once
#include <QPoint>
#include <QSlider>
#include <QTimer>

// The seek slider: its value is a position in milliseconds within [minimum, maximum].
//
// How the user moves it: dragging the thumb moves the value with the mouse; a left click on the
// track beside the thumb steps the value by increment() towards the click, repeating while the
// button is held; with the keyboard focus (a click gives it) the arrow keys step by increment()
// and Home / End go to the minimum / maximum. The wheel does not move it.
//
// Its four events, raised only for the user's actions (never for setValue by the program):
// - SliderMouseDown: any button went down, raised before the slider reacts (value still old);
// - SliderMouseMove: the mouse moved over it or dragged the thumb (value already follows);
// - SliderChanged: the user finished a change (end of a drag or of stepping that moved the
//   value, or a key that moved it);
// - SliderMouseUp: the button was released (after SliderChanged).
class SeekSlider : public QSlider {
    Q_OBJECT
public:
    explicit SeekSlider(QWidget* parent = nullptr);

    int increment() const { return increment_; }
    /// The step of a click beside the thumb and of an arrow key; at least 1.
    void setIncrement(int ms);
    /// A new maximum that is not above the minimum is ignored: the previous range stays.
    /// (Hides QSlider::setMaximum; call it through a SeekSlider.)
    void setMaximum(int max);

    /// Delay before a held click repeats its step, and the repeat period.
    static constexpr int RepeatDelayMs = 300;
    static constexpr int RepeatPeriodMs = 100;

signals:
    void SliderMouseDown(Qt::MouseButton button);
    void SliderMouseMove(Qt::MouseButtons buttons);
    void SliderMouseUp(Qt::MouseButton button);
    void SliderChanged();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;

private:
    QRect handleRect() const;
    /// The value whose thumb is centred under `pos`.
    int valueAt(QPoint pos, int handleOffset) const;
    int along(QPoint p) const { return orientation() == Qt::Horizontal ? p.x() : p.y(); }
    void stepTowardsMouse();

    int increment_ = 5000;
    QTimer repeat_;
    bool dragging_ = false;
    bool stepping_ = false;
    int dragOffset_ = 0;     // where in the thumb the drag grabbed it
    QPoint mousePos_;        // the held click, followed while stepping
    int valueAtPress_ = 0;
};
