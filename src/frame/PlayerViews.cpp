#include "frame/PlayerViews.h"

#include "frame/ActionList.h"
#include "frame/EnterOpensRow.h"
#include "widgets/ClickLabel.h"
#include "frame/MainWidgets.h"
#include "widgets/SeekSlider.h"
#include "playback/Player.h"
#include "resources/ImageLists.h"

#include <QAbstractItemDelegate>
#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QTabWidget>
#include <QTreeView>

namespace {

constexpr QColor clGreen(0, 128, 0);  // a mode that is off
constexpr QColor clLime(0, 255, 0);   // a mode that is on

void colour(QLabel* panel, bool on) {
    if (!panel) return;
    QPalette p = panel->palette();
    p.setColor(QPalette::WindowText, on ? clLime : clGreen);
    panel->setPalette(p);
}

void tick(QAction* action, bool on) {
    // setChecked emits toggled but not triggered, so showing a mode does not run the action's
    // handler and switch the mode again.
    if (action) action->setChecked(on);
}

}  // namespace

PlayerViews::PlayerViews(Player& player, const MainWidgets& ui, ActionList& actions, QObject* parent)
    : QObject(parent), player_(player), ui_(ui), actions_(actions) {
    showStatus();
    showSlider();
    showModes();
    showPages();
    hookPlayList();
}

void PlayerViews::showStatus() {
    if (ui_.stMode)
        connect(&player_, &Player::playStateChanged, ui_.stMode,
                [l = ui_.stMode](PlayState s) { l->setText(QString::fromLatin1(PlayStateName(s))); });
    if (ui_.stTitle) connect(&player_, &Player::titleChanged, ui_.stTitle, &QLabel::setText);
    if (ui_.stTime)
        connect(&player_, &Player::timeTextChanged, ui_.stTime, [l = ui_.stTime](const QString& t) {
            l->setText(t);
            l->repaint();  // the time moves while a long handler may hold the event loop
        });
    if (QAction* play = actions_.get("PLAY"))
        connect(&player_, &Player::playImageChanged, play, [play](int image) {
            // The property is set along with the icon, as ActionList::make does, so the two keep
            // naming the same image.
            play->setProperty("imageIndex", image);
            play->setIcon(ImageLists::actionImage(image));
        });
}

void PlayerViews::showSlider() {
    SeekSlider* s = ui_.Slider;
    if (!s) return;
    // Programmatic moves of the slider send none of its user signals.
    connect(&player_, &Player::positionChanged, s, &SeekSlider::setValue);
    connect(&player_, &Player::rangeChanged, s, [s](int maximum, bool seekable) {
        s->setMaximum(maximum);
        // An entry that cannot be sought still shows its position, because a disabled slider
        // refuses user input but not setValue.
        s->setEnabled(seekable);
    });
}

void PlayerViews::showModes() {
    // Each signal carries all the modes, so every view is set again whichever one changed. The
    // time mode has a tick here but no panel to colour.
    connect(&player_, &Player::modesChanged, this, [this](const Player::Modes& m) {
        colour(ui_.pnIntro, m.intro);
        colour(ui_.pnShuffle, m.shuffle);
        colour(ui_.pnReverse, m.reverse);
        colour(ui_.pnLoop, m.loop);
        tick(actions_.get("LOOP"), m.loop);
        tick(actions_.get("SHUFFLE"), m.shuffle);
        tick(actions_.get("REVERSE"), m.reverse);
        tick(actions_.get("INTRO"), m.intro);
        tick(actions_.get("TIMEREM"), m.timeRem);
    });
}

void PlayerViews::showPages() {
    if (!ui_.PageControl1 || !ui_.TabSheet3) return;
    connect(&player_, &Player::videoShown, ui_.PageControl1, [this](bool shown) {
        // When the video goes, the first page returns only if the video page is still in front; a
        // user who has moved to another page stays there.
        if (shown) ui_.PageControl1->setCurrentWidget(ui_.TabSheet3);
        else if (ui_.PageControl1->currentWidget() == ui_.TabSheet3) ui_.PageControl1->setCurrentIndex(0);
    });
}

void PlayerViews::hookPlayList() {
    QTreeView* view = ui_.PlayList;
    if (!view) return;
    view->viewport()->installEventFilter(this);
    OpenRowOnEnter(*view, [this] { actions_.run("PLAY"); });  // as F9 and a double-click
    player_.hooks.holdRepaint = [view](bool hold) { view->setUpdatesEnabled(!hold); };
    player_.hooks.cancelDescriptionEdit = [view](int) {
        // The open editor is a child of the view's viewport; closing it through the delegate
        // without committing keeps the old text. Only a widget the view registered as an
        // editor is closed; others are ignored by it.
        for (QWidget* w : view->viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (w->isVisible()) emit view->itemDelegate()->closeEditor(w, QAbstractItemDelegate::NoHint);
    };
}

bool PlayerViews::eventFilter(QObject* watched, QEvent* event) {
    if (ui_.PlayList && watched == ui_.PlayList->viewport()) {
        // Qt sends a press before the double click, so PlayListClick has already run when PLAY
        // starts. PLAY goes through run(), which adds the error guard and respects a disabled
        // action.
        if (event->type() == QEvent::MouseButtonPress) player_.PlayListClick();
        else if (event->type() == QEvent::MouseButtonDblClick) actions_.run("PLAY");
    }
    // The event is passed on, so the view still does its own selecting and editing.
    return QObject::eventFilter(watched, event);
}
