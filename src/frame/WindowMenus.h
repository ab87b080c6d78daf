#pragma once

class ActionList;
class QMainWindow;
class QMenu;
class QWidget;
struct MainWidgets;

// Builds the main menu, the three tool bars and the pop-up menus into `MainWidgets`, each a
// list of the window's actions and items, and attaches each pop-up to its controls.
class WindowMenus {
public:
    WindowMenus(QMainWindow& window, MainWidgets& ui, ActionList& actions);

    void buildMenus();
    /// The main tool bar with the folder box; the library's and the file list's, which the
    /// layout placed.
    void buildToolBars();
    /// After the layout, whose controls the pop-ups belong to.
    void buildPopups();

private:
    void attachPopup(QWidget* control, QMenu* menu);

    QMainWindow& window_;
    MainWidgets& ui_;
    ActionList& actions_;
};
