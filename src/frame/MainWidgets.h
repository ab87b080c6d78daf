#pragma once

class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QSplitter;
class QTabWidget;
class QToolBar;
class QToolButton;
class QTreeView;
class QWidget;
class ClickLabel;
class SeekSlider;
class DirTree;

// Every control of the main window that a subsystem drives, under its own name. The main window
// creates them (each carries its name as objectName); the controllers get the ones they need.
struct MainWidgets {
    QToolBar* ToolBar1 = nullptr;   // main tool bar
    QToolBar* ToolBar2 = nullptr;   // library tree tool bar
    QToolBar* ToolBar3 = nullptr;   // file list tool bar
    QToolButton* DeleteFolderButton = nullptr;  // ToolBar2's plain "Delete folder" button
    QWidget* Panel2 = nullptr;      // status area, bottom
    QWidget* Panel3 = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;   // "FILES LIST"
    QWidget* TabSheet3 = nullptr;   // "VIDEO FRAME"
    QSplitter* Splitter4 = nullptr; // between the browser and the play lists
    QWidget* LEFT_PANEL = nullptr;  // the file browser
    QWidget* RIGHT_PANEL = nullptr; // the play lists
    QLabel* Panel11 = nullptr;      // " Files list"
    QToolButton* SpeedButton1 = nullptr;
    QSplitter* Splitter1 = nullptr;
    QWidget* Panel4 = nullptr;
    DirTree* dirtree1 = nullptr;    // folder tree
    QWidget* Panel6 = nullptr;
    QTreeView* ListView1 = nullptr; // file list
    QWidget* Panel7 = nullptr;
    QSplitter* Splitter2 = nullptr;
    QLabel* pnTotal = nullptr;
    QLabel* pnCurrent = nullptr;
    QLabel* Panel12 = nullptr;      // " Play list"
    QSplitter* Splitter3 = nullptr;
    QWidget* Panel10 = nullptr;
    QTreeView* TreeView1 = nullptr; // library tree
    QWidget* Panel9 = nullptr;
    QWidget* Panel8 = nullptr;
    QLineEdit* edPlayTitle = nullptr;
    QTreeView* PlayList = nullptr;  // the current play list
    QLabel* pnTotalPlayTime = nullptr;
    QLabel* Panel13 = nullptr;      // " Video movies are shown here"
    QWidget* pnVIDEO = nullptr;     // video display surface
    QWidget* Panel5 = nullptr;
    QComboBox* cbDir = nullptr;     // folder box
    QLabel* stMode = nullptr;
    QLabel* stTitle = nullptr;
    ClickLabel* stTime = nullptr;
    ClickLabel* pnLoop = nullptr;
    ClickLabel* pnShuffle = nullptr;
    ClickLabel* pnReverse = nullptr;
    ClickLabel* pnIntro = nullptr;
    SeekSlider* Slider = nullptr;  // position in the entry playing, ms

    QMenuBar* MainMenu1 = nullptr;
    QMenu* PopupMenu1 = nullptr;    // on PlayList
    QMenu* PopupMenu2 = nullptr;    // on ListView1
    QMenu* PlayTreePopup = nullptr; // on TreeView1
    QMenu* DirTreePopup = nullptr;  // on dirtree1
    QMenu* TrayPopupMenu = nullptr; // on the tray icon
    QMenu* ModesPopupMenu = nullptr;
    QMenu* LoopPopup = nullptr;
    QMenu* ShufflePopup = nullptr;
    QMenu* RevPopup = nullptr;
    QMenu* IntroPopup = nullptr;
    QMenu* TimeRemPopup = nullptr;
};
