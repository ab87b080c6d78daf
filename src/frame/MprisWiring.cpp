/*
 * Connects the signals of the player, the play list's model, the PLAY action and the slider to the
 * bus object, which either schedules a refresh or announces a seek.
 */
#include "frame/MprisWiring.h"

#include "desktop/Mpris.h"
#include "playback/Player.h"
#include "playlists/PlayListModel.h"
#include "widgets/SeekSlider.h"

#include <QAction>

MprisWiring::MprisWiring(Mpris& mpris, const Player& player, const PlayListModel& model, QAction& play,
                         SeekSlider& slider) {
    Mpris* m = &mpris;
    const Player* p = &player;
    QObject::connect(p, &Player::playStateChanged, m, &Mpris::scheduleRefresh);
    QObject::connect(p, &Player::entryChanged, m, &Mpris::scheduleRefresh);
    QObject::connect(p, &Player::titleChanged, m, &Mpris::scheduleRefresh);
    QObject::connect(p, &Player::rangeChanged, m, &Mpris::scheduleRefresh);
    QObject::connect(p, &Player::modesChanged, m, &Mpris::scheduleRefresh);
    // QAction::changed comes for a new text or icon too, not only for enabling, so a refresh may
    // find nothing different.
    QObject::connect(&play, &QAction::changed, m, &Mpris::scheduleRefresh);
    QObject::connect(&model, &QAbstractItemModel::dataChanged, m, &Mpris::scheduleRefresh);
    QObject::connect(&model, &QAbstractItemModel::modelReset, m, &Mpris::scheduleRefresh);
    QObject::connect(&model, &QAbstractItemModel::rowsInserted, m, &Mpris::scheduleRefresh);
    QObject::connect(&model, &QAbstractItemModel::rowsRemoved, m, &Mpris::scheduleRefresh);
    // The user's own seeks: these slots run after the player's handlers.
    QObject::connect(&slider, &SeekSlider::SliderChanged, m, &Mpris::announceSeek);
    // The lambda copies the pointer m, not the local, and m is also its context object, so Qt
    // drops the connection before the pointer can dangle.
    QObject::connect(&slider, &SeekSlider::SliderMouseUp, m, [m] {
        m->announceSeek();
        m->scheduleRefresh();
    });
}
