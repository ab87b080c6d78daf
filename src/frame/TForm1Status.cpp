// The status area: the state, title and time boxes, the mode panels and the seek slider.
#include "frame/TForm1.h"
#include "platform/ClickLabel.h"
#include "platform/SeekSlider.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>

namespace {

// Lime is the text colour of the state, title and time boxes; the darker green is the starting
// colour of the mode panels.
constexpr QColor kLime(0, 255, 0);
constexpr QColor kGreen(0, 128, 0);

// Black with bold text in `text`, inside a sunken or lowered frame.
template <class L>
L* statusBox(QWidget* parent, const char* name, const char* caption, QRect geometry,
             const char* hint, QColor text, bool centred) {
    // Created as L and returned as L, so that callers can connect to ClickLabel's clicked signal
    // without a cast.
    auto* l = new L(QString::fromLatin1(caption), parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(geometry);
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // Without this a child label does not paint its palette's background, and the black would not
    // show.
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, Qt::black);
    p.setColor(QPalette::WindowText, text);
    l->setPalette(p);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    l->setAlignment(centred ? Qt::AlignCenter : (Qt::AlignLeft | Qt::AlignVCenter));
    l->setToolTip(QString::fromLatin1(hint));
    // The hint is set twice because the tool tip and the status tip are separate properties.
    l->setStatusTip(QString::fromLatin1(hint));
    return l;
}

// Keeps the slider stretching with the window, as its right edge is anchored.
class SliderStretch : public QObject {
public:
    // The panel owns this object, so it goes when the panel does and needs no other reference.
    SliderStretch(QWidget* panel, QSlider* slider) : QObject(panel), slider_(slider) {
        panel->installEventFilter(this);
    }
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Resize) {
            // The cast holds because the filter is installed on the panel alone.
            auto* panel = static_cast<QWidget*>(o);
            const int right = 10;  // designed: 376 + 264 in a 650-wide area
            // The width is what remains right of 376 less the margin, but at least 40: a panel 800
            // wide gives 414, and one 420 wide would give 34 and so gets 40.
            slider_->setGeometry(376, 12, qMax(40, panel->width() - 376 - right), 33);
        }
        // Lets the panel handle its own resize as well.
        return false;
    }

private:
    QSlider* slider_;
};

}  // namespace

// Returns a widget without a parent; the caller has to put it into a layout or window that takes
// it over. The boxes have fixed places in Panel3, so the layout on Panel2 only makes Panel3 fill
// it.
QWidget* TForm1::buildStatusArea() {
    ui.Panel2 = new QWidget;
    ui.Panel2->setObjectName("Panel2");
    ui.Panel2->setFixedHeight(55);
    ui.Panel3 = new QWidget(ui.Panel2);
    ui.Panel3->setObjectName("Panel3");
    auto* fill = new QHBoxLayout(ui.Panel2);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(ui.Panel3);

    ui.stMode = statusBox<QLabel>(ui.Panel3, "stMode", "Stoped", {8, 7, 61, 17}, "Mode", kLime, true);
    ui.stTitle = statusBox<QLabel>(ui.Panel3, "stTitle", " -", {76, 7, 293, 17}, "Title", kLime, false);
    ui.stTime = statusBox<ClickLabel>(ui.Panel3, "stTime", "00:00 of 00:00", {8, 31, 97, 17},
                                      "Click to change format", kLime, true);
    // The four mode panels stand 3 pixels apart: 112 + 77 + 3 = 192, then 252 and 312. The last
    // ends at 369, the right edge of the title box above (76 + 293), so a change to one width
    // moves its neighbours.
    ui.pnLoop = statusBox<ClickLabel>(ui.Panel3, "pnLoop", "Continuous", {112, 31, 77, 17},
                                      "Continuous play", kGreen, true);
    ui.pnShuffle = statusBox<ClickLabel>(ui.Panel3, "pnShuffle", "Shuffle", {192, 31, 57, 17},
                                         "Shuffle mode", kGreen, true);
    ui.pnReverse = statusBox<ClickLabel>(ui.Panel3, "pnReverse", "Reverse", {252, 31, 57, 17},
                                         "Reverse order", kGreen, true);
    ui.pnIntro = statusBox<ClickLabel>(ui.Panel3, "pnIntro", "Intro", {312, 31, 57, 17},
                                       "Introduction mode", kGreen, true);
    for (QLabel* box : {ui.stMode, ui.stTitle, static_cast<QLabel*>(ui.stTime)})
        box->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // The mode panels replace the frame from statusBox with the one the desktop style draws. The
    // casts give the braced list a single element type.
    for (QLabel* panel : {static_cast<QLabel*>(ui.pnLoop), static_cast<QLabel*>(ui.pnShuffle),
                          static_cast<QLabel*>(ui.pnReverse), static_cast<QLabel*>(ui.pnIntro)})
        panel->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);

    ui.Slider = new SeekSlider(ui.Panel3);
    ui.Slider->setObjectName("Slider");
    ui.Slider->setGeometry(376, 12, 264, 33);
    ui.Slider->setRange(0, 100000);
    // One twentieth of the slider's range of 100000.
    ui.Slider->setIncrement(5000);
    ui.Slider->setTickPosition(QSlider::TicksBelow);
    ui.Slider->setFocusPolicy(Qt::ClickFocus);  // not a tab stop
    ui.Slider->setEnabled(false);
    new SliderStretch(ui.Panel3, ui.Slider);

    // The actions are looked up by name at the click, so they may be bound after the status area
    // is built.
    connect(ui.stTime, &ClickLabel::clicked, this, [this] { actions.run("TIMEREM"); });
    connect(ui.pnLoop, &ClickLabel::clicked, this, [this] { actions.run("LOOP"); });
    connect(ui.pnShuffle, &ClickLabel::clicked, this, [this] { actions.run("SHUFFLE"); });
    connect(ui.pnReverse, &ClickLabel::clicked, this, [this] { actions.run("REVERSE"); });
    connect(ui.pnIntro, &ClickLabel::clicked, this, [this] { actions.run("INTRO"); });
    return ui.Panel2;
}
