#pragma once
#include <QObject>

class ActionList;
class Player;
struct MainWidgets;

// The window's views of the player: the status panel (stMode, stTitle, stTime), the seek
// slider, the mode panels with the mode actions' ticks, the PLAY action's image and the video
// page show what the player's signals tell. The play list's clicks reach the player from here.
class PlayerViews : public QObject {
    Q_OBJECT
public:
    PlayerViews(Player& player, const MainWidgets& ui, ActionList& actions, QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showStatus();
    void showSlider();
    void showModes();
    void showPages();
    void hookPlayList();

    Player& player_;
    const MainWidgets& ui_;
    ActionList& actions_;
};
