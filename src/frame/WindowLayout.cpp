/*
 * Creates the main window's pages and panes and sets the order in which Tab visits them. build()
 * makes two pages, the file browser above the play lists and the video surface, puts the status
 * area below them and hands the whole tree to the window. Each widget that other code needs is
 * stored in the shared MainWidgets. buildTabChain() comes later, because it also uses the folder
 * box and the delete button, which build() does not create.
 */
#include "frame/WindowLayout.h"

#include "frame/MainWidgets.h"
#include "frame/StatusArea.h"
#include "frame/TextFit.h"
#include "widgets/ClickLabel.h"
#include "widgets/DirTree.h"
#include "widgets/SeekSlider.h"
#include "widgets/VideoSurface.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QSlider>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

namespace {

// Returns the widget with its own type, so creating, naming and storing it fit in one statement.
template <class W>
W* named(W* w, const char* name) {
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// Sets both kinds of hint, the two that TForm1's event filter holds back when hints are off.
void setHint(QWidget* w, const QString& hint) {
    w->setToolTip(hint);
    w->setStatusTip(hint);
}

// The layout belongs to w and replaces the style's default margins and spacing with none, so panes
// meet edge to edge.
QVBoxLayout* column(QWidget* w) {
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    return l;
}

// A one-line box as tall as its font needs, never below its designed height.
void fitHeight(QWidget* w, int designedHeight) {
    // With a Fixed policy the layout uses the size hint, which grows with the font; the minimum
    // height is the floor. The horizontal policy is kept.
    w->setSizePolicy(w->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    w->setMinimumHeight(designedHeight);
}

// A header panel: left-aligned text on the button-shadow colour.
QLabel* header(const char* name, const char* text, bool bold, int height) {
    auto* h = named(new QLabel(QString::fromLatin1(text)), name);
    fitHeight(h, height);
    h->setAutoFillBackground(true);
    QPalette p = h->palette();
    // Reads the colour of the current group and writes it to all groups, so the header looks the
    // same in an inactive window.
    p.setColor(QPalette::Window, p.color(QPalette::Dark));
    p.setColor(QPalette::WindowText, p.color(QPalette::ButtonText));
    h->setPalette(p);
    if (bold) {
        QFont f = h->font();
        f.setBold(true);
        h->setFont(f);
    }
    // No texts are passed, so the header is fitted to the text it has now; the designed width of 0
    // leaves the width to that text. The label owns the object.
    new TextFit(h, {0, height}, TextFit::AtLeast);
    return h;
}

QSplitter* splitter(const char* name, Qt::Orientation o, int handle) {
    auto* s = named(new QSplitter(o), name);
    s->setOpaqueResize(true);  // panes resize live while the splitter moves
    s->setHandleWidth(handle);
    // Keeps the user from dragging a pane down to nothing, where it would be hard to find again.
    s->setChildrenCollapsible(false);
    return s;
}

// Shared by the file list and the play list, so a change here affects both.
QTreeView* reportView(const char* name) {
    auto* v = named(new QTreeView, name);
    v->setRootIsDecorated(false);
    // Lets Qt measure one row for all of them, which keeps long lists fast but requires every row
    // to have the same height.
    v->setUniformRowHeights(true);
    v->setSelectionMode(QAbstractItemView::ExtendedSelection);
    v->setSelectionBehavior(QAbstractItemView::SelectRows);
    v->setAllColumnsShowFocus(true);
    v->setDragEnabled(true);
    v->header()->setSectionsClickable(false);
    v->header()->setSectionsMovable(false);
    // Makes the view receive mouse moves while no button is pressed.
    v->setMouseTracking(true);
    v->viewport()->setCursor(Qt::PointingHandCursor);
    return v;
}

QLabel* summaryBox(const char* name) {
    auto* l = named(new QLabel, name);
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // The fitted height only sets a floor and a policy; the TextFit below follows later changes of
    // the font.
    fitHeight(l, 19);
    // The text changes with the folder and the play list: the box is only as tall as its font.
    new TextFit(l, {0, 19}, TextFit::AtLeast, {QString()});
    return l;
}

}  // namespace

// Keeps references only, so the window, the widgets and the actions have to outlive this object.
WindowLayout::WindowLayout(QMainWindow& window, MainWidgets& ui, ActionList& actions)
    : window_(window), ui_(ui), actions_(actions) {}

// Widgets are created without a parent and get one when a layout, splitter or tab widget takes
// them in, so one that is never added would have no owner. Call once, before anything that reads
// the MainWidgets pointers set here.
void WindowLayout::build() {
    MainWidgets& ui = ui_;
    ui.PageControl1 = named(new QTabWidget, "PageControl1");
    // With the tab bar hidden the user cannot change pages here; code does it with
    // setCurrentIndex.
    ui.PageControl1->tabBar()->hide();
    ui.PageControl1->setDocumentMode(true);

    // --- TabSheet1 "FILES LIST": the file browser above the play lists.
    ui.TabSheet1 = named(new QWidget, "TabSheet1");
    ui.Splitter4 = splitter("Splitter4", Qt::Vertical, 6);
    column(ui.TabSheet1)->addWidget(ui.Splitter4);

    ui.LEFT_PANEL = named(new QWidget, "LEFT_PANEL");
    auto* left = column(ui.LEFT_PANEL);
    ui.Panel11 = header("Panel11", " Files list", true, 19);
    // The header label doubles as a container: its own text stays at the left while the stretch
    // pushes the button to the right edge.
    auto* headerRow = new QHBoxLayout(ui.Panel11);
    headerRow->setContentsMargins(0, 0, 0, 0);
    headerRow->addStretch();
    ui.SpeedButton1 = named(new QToolButton, "SpeedButton1");
    ui.SpeedButton1->setAutoRaise(true);
    // Square, as tall as the header's font needs.
    const int side = qMax(19, ui.SpeedButton1->fontMetrics().height() + 4);
    // A font 14 pixels high gives 18, so the side is 19; one 20 high gives 24.
    ui.SpeedButton1->setFixedSize(side, side);
    ui.SpeedButton1->setText(QStringLiteral("×"));
    setHint(ui.SpeedButton1, "Hide files list");
    ui.SpeedButton1->setAccessibleName("Hide files list");  // its text is only a cross
    headerRow->addWidget(ui.SpeedButton1);
    left->addWidget(ui.Panel11);

    ui.Splitter1 = splitter("Splitter1", Qt::Horizontal, 5);
    ui.Panel4 = named(new QWidget, "Panel4");
    ui.dirtree1 = named(new DirTree, "dirtree1");
    ui.dirtree1->setAccessibleName("Folder tree");
    column(ui.Panel4)->addWidget(ui.dirtree1);
    ui.Panel6 = named(new QWidget, "Panel6");
    auto* files = column(ui.Panel6);
    ui.ToolBar3 = named(new QToolBar, "ToolBar3");
    files->addWidget(ui.ToolBar3);
    ui.ListView1 = reportView("ListView1");
    ui.ListView1->setMinimumWidth(200);
    setHint(ui.ListView1, "Double-click on file to play it or open as document");
    ui.ListView1->setAccessibleName("Files list");
    files->addWidget(ui.ListView1, 1);
    ui.Panel7 = named(new QWidget, "Panel7");
    fitHeight(ui.Panel7, 19);
    ui.Splitter2 = splitter("Splitter2", Qt::Horizontal, 3);
    ui.pnTotal = summaryBox("pnTotal");
    ui.pnCurrent = summaryBox("pnCurrent");
    ui.Splitter2->addWidget(ui.pnTotal);
    ui.Splitter2->addWidget(ui.pnCurrent);
    // Starting sizes that Qt scales in proportion to the space there is.
    ui.Splitter2->setSizes({165, 300});
    ui.Splitter2->setStretchFactor(1, 1);
    column(ui.Panel7)->addWidget(ui.Splitter2);
    files->addWidget(ui.Panel7);
    ui.Splitter1->addWidget(ui.Panel4);
    ui.Splitter1->addWidget(ui.Panel6);
    ui.Splitter1->setSizes({223, 420});
    // Only the file pane has a stretch factor, so when the window gets 100 pixels wider the files
    // gain them and the folder tree keeps its width.
    ui.Splitter1->setStretchFactor(1, 1);
    left->addWidget(ui.Splitter1, 1);

    ui.RIGHT_PANEL = named(new QWidget, "RIGHT_PANEL");
    auto* right = column(ui.RIGHT_PANEL);
    ui.Panel12 = header("Panel12", " Play list", true, 19);
    right->addWidget(ui.Panel12);
    ui.Splitter3 = splitter("Splitter3", Qt::Horizontal, 5);
    ui.Panel10 = named(new QWidget, "Panel10");
    auto* library = column(ui.Panel10);
    ui.ToolBar2 = named(new QToolBar, "ToolBar2");
    library->addWidget(ui.ToolBar2);
    ui.TreeView1 = named(new QTreeView, "TreeView1");
    ui.TreeView1->setHeaderHidden(true);
    ui.TreeView1->setIndentation(21);
    ui.TreeView1->setMouseTracking(true);  // hot tracking
    setHint(ui.TreeView1, "Right click mouse to access menu");
    ui.TreeView1->setAccessibleName("Play list folders");
    library->addWidget(ui.TreeView1, 1);
    ui.Panel9 = named(new QWidget, "Panel9");
    auto* lists = column(ui.Panel9);
    ui.Panel8 = named(new QWidget, "Panel8");
    fitHeight(ui.Panel8, 29);
    auto* titleRow = new QHBoxLayout(ui.Panel8);
    titleRow->setContentsMargins(4, 3, 4, 3);
    auto* titleLabel = named(new QLabel("Title:"), "Label1");
    ui.edPlayTitle = named(new QLineEdit, "edPlayTitle");
    // Makes the label stand for the title box, which is also how screen readers find the name of
    // the box.
    titleLabel->setBuddy(ui.edPlayTitle);
    setHint(ui.edPlayTitle, "Type here Title");
    titleRow->addWidget(titleLabel);
    titleRow->addWidget(ui.edPlayTitle, 1);
    lists->addWidget(ui.Panel8);
    ui.PlayList = reportView("PlayList");
    // A click on a selected row or the edit key starts editing. Double-click is left out, which
    // keeps it free for playing the entry.
    ui.PlayList->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    setHint(ui.PlayList, "Right click mouse to access menu");
    ui.PlayList->setAccessibleName("Play list");
    lists->addWidget(ui.PlayList, 1);
    ui.pnTotalPlayTime = summaryBox("pnTotalPlayTime");
    lists->addWidget(ui.pnTotalPlayTime);
    ui.Splitter3->addWidget(ui.Panel10);
    ui.Splitter3->addWidget(ui.Panel9);
    ui.Splitter3->setSizes({217, 430});
    ui.Splitter3->setStretchFactor(1, 1);
    right->addWidget(ui.Splitter3, 1);

    // Despite their names the two panels are stacked: LEFT_PANEL is the upper pane and RIGHT_PANEL
    // the lower, which takes the extra height.
    ui.Splitter4->addWidget(ui.LEFT_PANEL);
    ui.Splitter4->addWidget(ui.RIGHT_PANEL);
    ui.Splitter4->setSizes({173, 200});
    ui.Splitter4->setStretchFactor(1, 1);
    // Has to be added first: TForm1 shows this page by its index, 0.
    ui.PageControl1->addTab(ui.TabSheet1, "FILES LIST");

    // --- TabSheet3 "VIDEO FRAME": the display surface of the player.
    ui.TabSheet3 = named(new QWidget, "TabSheet3");
    auto* video = column(ui.TabSheet3);
    ui.Panel13 = header("Panel13", " Video movies are shown here", false, 20);
    video->addWidget(ui.Panel13);
    // Has to remain a VideoSurface, because TForm1::wireControllers casts the stored pointer to
    // that type without a check.
    ui.pnVIDEO = named(new VideoSurface, "pnVIDEO");
    video->addWidget(ui.pnVIDEO, 1);
    ui.PageControl1->addTab(ui.TabSheet3, "VIDEO FRAME");
    ui.PageControl1->setCurrentIndex(0);

    auto* central = new QWidget;
    auto* body = column(central);
    // The stretch of 1 gives the pages any extra height, and the status area below them keeps its
    // own.
    body->addWidget(ui.PageControl1, 1);
    // The StatusArea object is a temporary that is gone after this statement; the widgets it
    // returns live on in the layout, and the clicks stay connected as long as the window lives.
    body->addWidget(StatusArea(ui, actions_, window_).build());
    // The window takes ownership of the whole tree here.
    window_.setCentralWidget(central);
}

// Tab goes through the window as it is seen: the folder box, the file pane (its hide button,
// the folder tree, the file list), the library pane (its delete button, the tree), the play
// list's title and rows, and the slider. The page control, whose tabs are hidden, takes no
// focus: it would hand it to the hidden tab bar and keep Tab from going on.
void WindowLayout::buildTabChain() {
    // Call after build() and after the tool bars exist, since every widget in the chain is used
    // directly.
    MainWidgets& ui = ui_;
    ui.PageControl1->setFocusPolicy(Qt::NoFocus);
    ui.PageControl1->tabBar()->setFocusPolicy(Qt::NoFocus);
    // StrongFocus accepts both Tab and clicks; with click focus alone Tab would pass over the
    // slider at the end of the chain.
    ui.Slider->setFocusPolicy(Qt::StrongFocus);
    const QList<QWidget*> chain{ui.cbDir,     ui.SpeedButton1,       ui.dirtree1,
                                ui.ListView1, ui.DeleteFolderButton, ui.TreeView1,
                                ui.edPlayTitle, ui.PlayList,         ui.Slider};
    // Links each widget to the one before it: cbDir to SpeedButton1, SpeedButton1 to dirtree1, and
    // so on. Qt needs both widgets of a pair in the same window, so they must have been placed by
    // now, and the pairs must be set from first to last.
    for (qsizetype i = 1; i < chain.size(); ++i) QWidget::setTabOrder(chain[i - 1], chain[i]);
}
