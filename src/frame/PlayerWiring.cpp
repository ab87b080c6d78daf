/*
 * Routes user input to the player: ten action names are bound to the player's matching Execute
 * methods, and four slider signals hand the slider's current value to the player through
 * runGuarded. All the work happens in the constructor; only the bindings and connections remain
 * after it, so the player and the dialogs must outlive them.
 */
#include "frame/PlayerWiring.h"

#include "core/ErrorGuard.h"
#include "frame/ActionList.h"
#include "widgets/SeekSlider.h"

PlayerWiring::PlayerWiring(QObject& context, Dialogs& dialogs, ActionList& actions, Player& player,
                           SeekSlider& slider) {
    Player& p = player;
    actions.bind("PLAY", [&p] { p.PLAYExecute(); });
    actions.bind("PAUSE", [&p] { p.PAUSEExecute(); });
    actions.bind("STOP", [&p] { p.STOPExecute(); });
    actions.bind("PLAYNEXT", [&p] { p.PLAYNEXTExecute(); });
    actions.bind("PLAYPREV", [&p] { p.PLAYPREVExecute(); });
    actions.bind("LOOP", [&p] { p.LOOPExecute(); });
    actions.bind("SHUFFLE", [&p] { p.SHUFFLEExecute(); });
    actions.bind("REVERSE", [&p] { p.REVERSEExecute(); });
    actions.bind("INTRO", [&p] { p.INTROExecute(); });
    actions.bind("TIMEREM", [&p] { p.TIMEREMExecute(); });

    // The slots below copy these pointers because they run after the constructor has returned;
    // capturing d or s by reference would leave them dangling.
    Dialogs* d = &dialogs;
    SeekSlider* s = &slider;
    QObject::connect(s, &SeekSlider::SliderMouseDown, &context,
                     [d, &p, s] { runGuarded(*d, [&] { p.SliderMouseDown(s->value()); }); });
    QObject::connect(s, &SeekSlider::SliderMouseMove, &context, [d, &p, s](Qt::MouseButtons b) {
        runGuarded(*d, [&] { p.SliderMouseMove(s->value(), b); });
    });
    QObject::connect(s, &SeekSlider::SliderMouseUp, &context,
                     [d, &p, s] { runGuarded(*d, [&] { p.SliderMouseUp(s->value()); }); });
    QObject::connect(s, &SeekSlider::SliderChanged, &context,
                     [d, &p, s] { runGuarded(*d, [&] { p.SliderChanged(s->value()); }); });
}
