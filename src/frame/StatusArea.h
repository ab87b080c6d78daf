#pragma once

class ActionList;
class QObject;
class QWidget;
struct MainWidgets;

// Builds the status area below the pages: the state, title and time boxes, the mode panels and
// the seek slider; a click on the time box or a mode panel runs its action.
class StatusArea {
public:
    /// The clicks are connected for as long as `context` lives.
    StatusArea(MainWidgets& ui, ActionList& actions, QObject& context);

    QWidget* build();

private:
    MainWidgets& ui_;
    ActionList& actions_;
    QObject& context_;
};
