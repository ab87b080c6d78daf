/*
 * Drives a seek slider with made-up mouse and key events, and checks its value together with the
 * signals it raises. A recorder turns each signal into text such as "down@0", so a single
 * comparison covers both the order and the value at that moment. The fixture gives a range of 0 to
 * 100000, in which one step is 5000. Values set by the program are expected to raise nothing, in
 * contrast to the user's own input.
 */
#include "widgets/SeekSlider.h"

#include <QApplication>
#include <QMouseEvent>
#include <QStyleOptionSlider>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Records the four events with the value the slider had when it raised each.
struct Recorder {
    // The connections capture `this`, so a recorder must not be copied or moved once built.
    explicit Recorder(SeekSlider& s) : slider(s) {
        QObject::connect(&s, &SeekSlider::SliderMouseDown, [this](Qt::MouseButton) { add("down"); });
        QObject::connect(&s, &SeekSlider::SliderMouseMove, [this](Qt::MouseButtons b) {
            // Moves without the left button held are left out of the record.
            if (b & Qt::LeftButton) add("move");
        });
        QObject::connect(&s, &SeekSlider::SliderChanged, [this] { add("changed"); });
        QObject::connect(&s, &SeekSlider::SliderMouseUp, [this](Qt::MouseButton) { add("up"); });
    }
    // The connections are direct, so the value is read while the signal is being raised, not
    // afterwards.
    void add(const char* what) { events.push_back(std::string(what) + "@" + std::to_string(slider.value())); }
    SeekSlider& slider;
    std::vector<std::string> events;
};

// `button` is the one that caused the event and `buttons` those held after it. A left press
// therefore passes Left and Left, a drag None and Left, and a release Left and None.
void send(QWidget* w, QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons) {
    QMouseEvent e(type, QPointF(pos), w->mapToGlobal(QPointF(pos)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

class SeekSliderTest : public testing::Test {
protected:
    void SetUp() override {
        slider.setRange(0, 100000);
        slider.resize(400, 30);
        slider.show();
        (void)QTest::qWaitForWindowExposed(&slider);
    }
    // Asks the style where the thumb is, since its size and travel differ between styles. A drag
    // has to begin on the thumb; a press elsewhere counts as a click beside it.
    QPoint handleCentre() {
        QStyleOptionSlider opt;
        opt.initFrom(&slider);
        opt.orientation = Qt::Horizontal;
        opt.minimum = slider.minimum();
        opt.maximum = slider.maximum();
        opt.sliderPosition = slider.value();
        opt.sliderValue = slider.value();
        opt.subControls = QStyle::SC_All;
        return slider.style()
            ->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, &slider)
            .center();
    }
    void press(QPoint p) { send(&slider, QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton); }
    void move(QPoint p) { send(&slider, QEvent::MouseMove, p, Qt::NoButton, Qt::LeftButton); }
    void release(QPoint p) { send(&slider, QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton); }

    SeekSlider slider;
    // Must stay below `slider`, because members are built in this order and the recorder connects
    // to the slider at once.
    Recorder rec{slider};
};

}  // namespace

TEST_F(SeekSliderTest, AMaximumNotAboveTheMinimumIsIgnored) {
    // Equal to the minimum of 0, and refused just like the -3 below; 1 is the smallest maximum
    // accepted here.
    slider.setMaximum(0);
    EXPECT_EQ(slider.maximum(), 100000);
    slider.setMaximum(-3);
    EXPECT_EQ(slider.maximum(), 100000);
    slider.setMaximum(1);
    EXPECT_EQ(slider.maximum(), 1);
    slider.setValue(50);
    EXPECT_EQ(slider.value(), 1);  // the value stays within the range
}

TEST_F(SeekSliderTest, AClickBesideTheThumbStepsOnceTowardsIt) {
    const QPoint right(380, 15);
    press(right);
    release(right);
    EXPECT_EQ(slider.value(), 5000);
    // "down" still carries the old value and "up" the new one, with a single change between them.
    // The quick release leaves no time for a repeat.
    EXPECT_EQ(rec.events, (std::vector<std::string>{"down@0", "changed@5000", "up@5000"}));

    slider.setValue(50000);
    rec.events.clear();
    press({5, 15});
    release({5, 15});
    EXPECT_EQ(slider.value(), 45000);
    EXPECT_EQ(rec.events, (std::vector<std::string>{"down@50000", "changed@45000", "up@45000"}));
}

TEST_F(SeekSliderTest, AHeldClickRepeatsUntilTheThumbReachesIt) {
    const QPoint right(390, 15);
    press(right);
    // Long enough for the first delay and about four repeats, with 50 ms to spare.
    QTest::qWait(SeekSlider::RepeatDelayMs + 4 * SeekSlider::RepeatPeriodMs + 50);
    const int held = slider.value();
    EXPECT_GT(held, 5000);
    // Repeats move in whole steps, so the value stays a multiple of 5000.
    EXPECT_EQ(held % 5000, 0);
    QTest::qWait(2000);  // stops at the click (near the end), never past the maximum
    release(right);
    // The click lies at 390 of 400 pixels. The bounds leave room for the style's thumb size and
    // for where the last step stops.
    EXPECT_GE(slider.value(), 90000);
    EXPECT_LE(slider.value(), 100000);
    // The number of repeats depends on timing, so only the first and last events are compared.
    EXPECT_EQ(rec.events.front(), "down@0");
    EXPECT_EQ(rec.events.back().substr(0, 3), "up@");
}

TEST_F(SeekSliderTest, ADragFollowsTheMouseThenReportsChangedBeforeUp) {
    const QPoint grip = handleCentre();
    press(grip);
    move({200, 15});
    const int middle = slider.value();
    // x = 200 is half of the 400 pixel width, so about 50000 is expected; the margin allows for
    // the style's thumb and edges.
    EXPECT_GT(middle, 40000);
    EXPECT_LT(middle, 60000);
    move({1000, 15});  // beyond the end: the value stays within the range
    EXPECT_EQ(slider.value(), 100000);
    release({1000, 15});
    // The moves already carry new values, yet "changed" comes once, at the release and before
    // "up".
    EXPECT_EQ(rec.events, (std::vector<std::string>{"down@0", "move@" + std::to_string(middle),
                                                    "move@100000", "changed@100000", "up@100000"}));
}

TEST_F(SeekSliderTest, KeysStepByTheIncrementAndJumpToTheEnds) {
    slider.setFocus();
    struct Case {
        Qt::Key key;
        int expected;
        bool changed;
    };
    // The rows depend on their order, each starting from the value the previous one left: 0, 5000,
    // 10000, then the end at 100000, and back to 95000.
    const Case cases[] = {
        {Qt::Key_Left, 0, false},   // already at the minimum: nothing changed
        {Qt::Key_Right, 5000, true},
        {Qt::Key_Right, 10000, true},
        {Qt::Key_End, 100000, true},
        {Qt::Key_Right, 100000, false},
        {Qt::Key_Left, 95000, true},
        {Qt::Key_Home, 0, true},
        {Qt::Key_PageUp, 0, false},  // no other key moves it
    };
    for (const Case& c : cases) {
        rec.events.clear();
        QTest::keyClick(&slider, c.key);
        EXPECT_EQ(slider.value(), c.expected) << c.key;
        // A key that moves the slider raises exactly one event, and one that does not raises none.
        EXPECT_EQ(rec.events.size(), c.changed ? 1u : 0u) << c.key;
    }
}

TEST_F(SeekSliderTest, ProgramChangesAndOtherButtonsRaiseNoChange) {
    slider.setValue(30000);
    EXPECT_TRUE(rec.events.empty());
    // A left press at this spot would step towards it. The right button still reports down and up,
    // but the value stays at 30000.
    send(&slider, QEvent::MouseButtonPress, {380, 15}, Qt::RightButton, Qt::RightButton);
    send(&slider, QEvent::MouseButtonRelease, {380, 15}, Qt::RightButton, Qt::NoButton);
    EXPECT_EQ(slider.value(), 30000);
    EXPECT_EQ(rec.events, (std::vector<std::string>{"down@30000", "up@30000"}));
}
