#include "frame/StatusArea.h"

#include "frame/ActionList.h"
#include "frame/MainWidgets.h"
#include "frame/TextFit.h"
#include "widgets/ClickLabel.h"
#include "widgets/SeekSlider.h"
#include "playback/PlayState.h"

#include <QBoxLayout>
#include <QLabel>

namespace {

constexpr QColor kLime(0, 255, 0);
constexpr QColor kGreen(0, 128, 0);

// Black with bold text in `text`, inside a sunken or lowered frame.
template <class L>
L* statusBox(QWidget* parent, const char* name, const char* caption, const char* hint, QColor text,
             bool centred) {
    auto* l = new L(QString::fromLatin1(caption), parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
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
    l->setStatusTip(QString::fromLatin1(hint));
    // Only the sizes TextFit gives count: the text a box shows never moves its neighbours
    // (TextFit fixes the width of the boxes of known texts; the title box takes what is left).
    l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    return l;
}

QHBoxLayout* row(int spacing) {
    auto* r = new QHBoxLayout;
    r->setContentsMargins(0, 0, 0, 0);
    r->setSpacing(spacing);
    return r;
}

}  // namespace

StatusArea::StatusArea(MainWidgets& ui, ActionList& actions, QObject& context)
    : ui_(ui), actions_(actions), context_(context) {}

// The boxes keep their designed sizes (at the designed font) as their minimum and grow with
// the font; the title box takes what the row of mode panels leaves, and the slider the rest of
// the window's width.
QWidget* StatusArea::build() {
    MainWidgets& ui = ui_;
    ui.Panel2 = new QWidget;
    ui.Panel2->setObjectName("Panel2");
    ui.Panel2->setMinimumHeight(55);
    ui.Panel2->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    ui.Panel3 = new QWidget(ui.Panel2);
    ui.Panel3->setObjectName("Panel3");
    auto* fill = new QHBoxLayout(ui.Panel2);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(ui.Panel3);

    ui.stMode = statusBox<QLabel>(ui.Panel3, "stMode", "Stoped", "Mode", kLime, true);
    ui.stTitle = statusBox<QLabel>(ui.Panel3, "stTitle", " -", "Title", kLime, false);
    ui.stTime = statusBox<ClickLabel>(ui.Panel3, "stTime", "00:00 of 00:00",
                                      "Click to change format", kLime, true);
    ui.pnLoop = statusBox<ClickLabel>(ui.Panel3, "pnLoop", "Continuous", "Continuous play", kGreen, true);
    ui.pnShuffle = statusBox<ClickLabel>(ui.Panel3, "pnShuffle", "Shuffle", "Shuffle mode", kGreen, true);
    ui.pnReverse = statusBox<ClickLabel>(ui.Panel3, "pnReverse", "Reverse", "Reverse order", kGreen, true);
    ui.pnIntro = statusBox<ClickLabel>(ui.Panel3, "pnIntro", "Intro", "Introduction mode", kGreen, true);
    const QList<QLabel*> modePanels = {ui.pnLoop, ui.pnShuffle, ui.pnReverse, ui.pnIntro};
    for (QLabel* panel : modePanels) panel->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);

    // Every text a box shows: the play states; the time in both formats at its widest.
    QStringList states;
    for (const char* state : PlayStateText) states << QString::fromLatin1(state);
    new TextFit(ui.stMode, {61, 17}, TextFit::Fixed, states);
    new TextFit(ui.stTitle, {293, 17}, TextFit::AtLeast, {QStringLiteral(" -")});
    new TextFit(ui.stTime, {97, 17}, TextFit::Fixed,
                {QStringLiteral("00:00 of 00:00"), QStringLiteral("00:00 / 00:00"),
                 QStringLiteral("-00:00 / 00:00")});
    new TextFit(ui.pnLoop, {77, 17}, TextFit::Fixed);
    new TextFit(ui.pnShuffle, {57, 17}, TextFit::Fixed);
    new TextFit(ui.pnReverse, {57, 17}, TextFit::Fixed);
    new TextFit(ui.pnIntro, {57, 17}, TextFit::Fixed);

    auto* top = row(7);
    top->addWidget(ui.stMode);
    top->addWidget(ui.stTitle, 1);
    auto* modes = row(3);
    modes->addWidget(ui.stTime);
    modes->addSpacing(4);  // 7 between the time and the mode panels
    for (QLabel* panel : modePanels) modes->addWidget(panel);
    auto* boxes = new QWidget(ui.Panel3);
    boxes->setObjectName("StatusBoxes");
    boxes->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* rows = new QVBoxLayout(boxes);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(7);
    rows->addLayout(top);
    rows->addLayout(modes);

    ui.Slider = new SeekSlider(ui.Panel3);
    ui.Slider->setObjectName("Slider");
    ui.Slider->setMinimumSize(40, 33);
    ui.Slider->setRange(0, 100000);
    ui.Slider->setIncrement(5000);
    ui.Slider->setTickPosition(QSlider::TicksBelow);
    ui.Slider->setEnabled(false);
    ui.Slider->setAccessibleName("Position");

    auto* area = new QHBoxLayout(ui.Panel3);
    area->setContentsMargins(8, 7, 10, 7);
    area->setSpacing(7);
    area->addWidget(boxes, 0, Qt::AlignTop);
    area->addWidget(ui.Slider, 1, Qt::AlignVCenter);

    QObject::connect(ui.stTime, &ClickLabel::clicked, &context_, [a = &actions_] { a->run("TIMEREM"); });
    QObject::connect(ui.pnLoop, &ClickLabel::clicked, &context_, [a = &actions_] { a->run("LOOP"); });
    QObject::connect(ui.pnShuffle, &ClickLabel::clicked, &context_, [a = &actions_] { a->run("SHUFFLE"); });
    QObject::connect(ui.pnReverse, &ClickLabel::clicked, &context_, [a = &actions_] { a->run("REVERSE"); });
    QObject::connect(ui.pnIntro, &ClickLabel::clicked, &context_, [a = &actions_] { a->run("INTRO"); });
    return ui.Panel2;
}
