#pragma once

class ActionList;
class QMainWindow;
struct MainWidgets;

// Builds the main window's panes into `MainWidgets`, from the outside in, with their designed
// sizes: the two pages, the status area below them, and the order Tab goes through them.
class WindowLayout {
public:
    WindowLayout(QMainWindow& window, MainWidgets& ui, ActionList& actions);

    /// The pages and the status area, as the window's central widget.
    void build();
    /// Once the tool bars hold the folder box and the library's delete button.
    void buildTabChain();

private:
    QMainWindow& window_;
    MainWidgets& ui_;
    ActionList& actions_;
};
