/*
 * Builds the Options dialog in code and moves values between its controls and a UserSettings. The
 * constructor makes the three pages first, then connects the signals, sizes the value labels and
 * fixes the frame, since each step uses what the one before it made. A user of the dialog calls
 * copyFrom, shows it modally and calls copyTo only after an OK result. While it is open, the
 * slider labels and the two caption boxes keep themselves consistent through signals. Closing by
 * button, Esc or close box ends in done, which saves the window's placement.
 */
#include "frame/OptionsDialog.h"

#include "core/UserSettings.h"
#include "frame/TextFit.h"
#include "platform/Dialogs.h"
#include "widgets/WindowPlacement.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSlider>
#include <QTabWidget>
#include <QTimer>

namespace {
// The dialog's size at the designed font: its least size at any font.
constexpr QSize kDesignedSize(440, 342);

// A page with its header text on top, as the pages of the dialog show it.
QWidget* pageWithHeader(const char* headerName, const QString& header, QVBoxLayout*& body) {
    // The page has no parent yet; addTab takes it over later.
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* title = new QLabel(header, page);
    title->setObjectName(headerName);
    title->setFrameShape(QFrame::StyledPanel);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    layout->addWidget(title);
    // Handed back through the reference parameter, so the caller fills it after this function
    // returns. The stretch added below it takes the spare height and keeps the controls at the
    // top.
    body = new QVBoxLayout;
    layout->addLayout(body);
    layout->addStretch(1);
    return page;
}

// Positions run from 0 to max inclusive. One page step equals one tick: with tickEvery 5, Page Up
// or Page Down moves the slider by 5 positions.
QSlider* trackBar(const char* name, int max, int tickEvery, QWidget* parent) {
    auto* bar = new QSlider(Qt::Horizontal, parent);
    bar->setObjectName(name);
    bar->setRange(0, max);
    bar->setPageStep(tickEvery);
    bar->setTickInterval(tickEvery);
    bar->setTickPosition(QSlider::TicksBelow);
    return bar;
}
}  // namespace

OptionsDialog::OptionsDialog(QWidget* parent) : QDialog(parent) {
    setObjectName("OptForm");
    setWindowTitle("Options");
    // A fixed dialog frame with only the system menu (and its close box).
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    // The page builders create the sliders, labels and check boxes, so they must run before the
    // connections and label updates below, which use those pointers.
    auto* layout = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");
    PageControl1->addTab(buildGeneralPage(), "General");
    PageControl1->addTab(buildFileListPage(), "File List");
    PageControl1->addTab(buildPlayListPage(), "Play List");
    PageControl1->setCurrentIndex(0);
    layout->addWidget(PageControl1, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btOk = new QPushButton("OK", this);
    btOk->setObjectName("btOk");
    btOk->setDefault(true);
    btOk->setAutoDefault(true);
    btCancel = new QPushButton("Cancel", this);
    btCancel->setObjectName("btCancel");
    // Push buttons in a dialog are auto-default unless told otherwise; without this, Cancel would
    // become the default button on getting the focus and take the Enter key.
    btCancel->setAutoDefault(false);
    buttons->addWidget(btOk);
    buttons->addWidget(btCancel);
    layout->addLayout(buttons);
    // Ends with ModalResult::Ok itself, the value OptionsCommand compares with; accept() would
    // give QDialog::Accepted instead.
    connect(btOk, &QPushButton::clicked, this, [this] { done(ModalResult::Ok); });
    connect(btCancel, &QPushButton::clicked, this, &OptionsDialog::reject);

    connect(tbFolderTime, &QSlider::valueChanged, this, &OptionsDialog::tbFolderTimeChange);
    connect(tbIntro, &QSlider::valueChanged, this, &OptionsDialog::tbIntroChange);
    // toggled comes when the program sets the state too, not only at a click.
    connect(cbShowTitleInCaption, &QCheckBox::toggled, this, &OptionsDialog::cbShowTitleInCaptionClick);
    // Together with the connection above, this keeps the rule that Time in the caption is on only
    // while Title is on.
    connect(cbShowTimeInCaption, &QCheckBox::toggled, this, &OptionsDialog::cbShowTimeInCaptionClick);
    // The labels show their values from the first opening on, position 0 included.
    tbFolderTimeChange();
    tbIntroChange();
    // The value labels keep the width of their widest value, so the rows never reflow.
    QStringList delays, intros;
    // The bound is included because the slider can stand on its maximum. All texts are collected
    // because the last need not be the widest: position 9 gives "0.9 sec", position 10 only "1
    // sec".
    for (int i = 0; i <= UserSettings::FolderTimeMax; ++i) delays << folderTimeText(i);
    for (int i = 0; i <= UserSettings::IntroLenMax; ++i) intros << introText(i);
    new TextFit(Label3, {}, TextFit::AtLeast, delays);
    new TextFit(Label5, {}, TextFit::AtLeast, intros);

    // Comes after the labels have their least widths, and before the placement object, which is
    // given the resulting size().
    fitToContents();
    placement_ = std::make_unique<WindowPlacement>(this, "TOptForm", size());
}

// Defined here, where WindowPlacement is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete it.
OptionsDialog::~OptionsDialog() = default;

// expandedTo takes the larger value for width and height separately: a hint of 500 x 300 gives a
// frame of 500 x 342. Because the size is fixed, it has to be computed again whenever the
// contents' needs change.
void OptionsDialog::fitToContents() {
    // A fixed frame, as large as its pages need in the current font and never below the
    // designed size.
    setFixedSize(layout()->totalSizeHint().expandedTo(kDesignedSize));
}

// layout() is null until the constructor has made it, and a change event may come earlier. The
// zero timer fires on a later pass of the event loop and, having this as its context, is dropped
// if the dialog is destroyed first.
void OptionsDialog::changeEvent(QEvent* e) {
    QDialog::changeEvent(e);
    // The pages take the new font after the frame: the size is measured once they have.
    if ((e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange) && layout())
        QTimer::singleShot(0, this, &OptionsDialog::fitToContents);
}

// The box is made without a parent; it gets one when its layout belongs to a page, so each box
// made here has to be put into a page's layout.
QCheckBox* OptionsDialog::checkBox(const char* name, const QString& caption) {
    auto* box = new QCheckBox(caption);
    box->setObjectName(name);
    return box;
}

QWidget* OptionsDialog::buildGeneralPage() {
    QVBoxLayout* body = nullptr;
    QWidget* page = pageWithHeader("Panel1", " General options", body);
    cbMinToTray = checkBox("cbMinToTray", "Minimize to Tray");
    cbShowHints = checkBox("cbShowHints", "Show Hints");
    cbShowFullPathInTip = checkBox("cbShowFullPathInTip", "Show full path to file in hints");
    cbShowTitleInCaption = checkBox("cbShowTitleInCaption", "Show Title in program caption");
    cbShowTimeInCaption = checkBox("cbShowTimeInCaption", "Show Time in program caption");
    cbWarnIfPlay = checkBox("cbWarnIfPlay", "Confirm Exit if Playing");
    cbWarnReadOnly = checkBox("cbWarnReadOnly", "Warning to rename ReadOnly files");
    // Two columns, filled in reading order.
    auto* grid = new QGridLayout;
    QCheckBox* const order[] = {cbMinToTray, cbShowHints, cbShowFullPathInTip,
                                cbShowTitleInCaption, cbShowTimeInCaption, cbWarnIfPlay,
                                cbWarnReadOnly};
    int i = 0;
    for (QCheckBox* box : order) {
        // Row i / 2, column i % 2: box 3 lands in row 1, column 1, and box 6, the last, stands
        // alone in row 3, column 0.
        grid->addWidget(box, i / 2, i % 2);
        ++i;
    }
    // Only now do the boxes become children of the page, as the grid had no parent widget while
    // they were added.
    body->addLayout(grid);
    return page;
}

QWidget* OptionsDialog::buildFileListPage() {
    QVBoxLayout* body = nullptr;
    QWidget* page = pageWithHeader("Panel2", " File list options", body);
    rgKBM = new QGroupBox("Show file size in", page);
    rgKBM->setObjectName("rgKBM");
    auto* row = new QHBoxLayout(rgKBM);
    kbmButtons_ = new QButtonGroup(rgKBM);
    const QString items[] = {"&Bytes", "&KBytes", "&MBytes", "Auto"};
    for (int i = 0; i < 4; ++i) {
        auto* b = new QRadioButton(items[i], rgKBM);
        // The id is the index that goes to and from the KBM setting: 0 for Bytes up to 3 for Auto.
        // Reordering the items would change the meaning of values already stored. Without an
        // explicit id the group would hand out negative ones, which copyTo takes as no choice.
        kbmButtons_->addButton(b, i);
        row->addWidget(b, 1);
    }
    body->addWidget(rgKBM);

    auto* delayLabel = new QLabel("Folder change &delay:", page);
    delayLabel->setObjectName("Label2");
    tbFolderTime = trackBar("tbFolderTime", UserSettings::FolderTimeMax, 1, page);
    // The & in the label's text works as a shortcut only with a buddy: Alt+D then puts the focus
    // on the slider.
    delayLabel->setBuddy(tbFolderTime);
    Label3 = new QLabel(page);
    Label3->setObjectName("Label3");
    auto* delayRow = new QHBoxLayout;
    delayRow->addWidget(delayLabel);
    delayRow->addWidget(tbFolderTime, 1);
    delayRow->addWidget(Label3);
    body->addLayout(delayRow);

    cbHotTrack = checkBox("cbHotTrack", "FileList Hot &Track");
    body->addWidget(cbHotTrack);
    return page;
}

QWidget* OptionsDialog::buildPlayListPage() {
    QVBoxLayout* body = nullptr;
    QWidget* page = pageWithHeader("Panel3", " Play list options", body);
    cbSwitch = checkBox("cbSwitch", "Switch to PlayList after load");
    cbReadTime = checkBox("cbReadTime", "Read Time in PlayList");
    cbAutostart = checkBox("cbAutostart", "Autoplay after load");
    cbWarningEmpty = checkBox("cbWarningEmpty", "Warning when nothing to load into PlayList");
    for (QCheckBox* b : {cbSwitch, cbReadTime, cbAutostart, cbWarningEmpty}) body->addWidget(b);

    auto* introLabel = new QLabel("Intro play length:", page);
    introLabel->setObjectName("Label4");
    // A tick and a page step every 5 positions, which introText shows as 5 seconds.
    tbIntro = trackBar("tbIntro", UserSettings::IntroLenMax, 5, page);
    Label5 = new QLabel(page);
    Label5->setObjectName("Label5");
    auto* introRow = new QHBoxLayout;
    introRow->addWidget(introLabel);
    introRow->addWidget(tbIntro, 1);
    introRow->addWidget(Label5);
    body->addLayout(introRow);

    cbTrackPlaying = checkBox("cbTrackPlaying", "Trace playing file");
    cbAutoEmpty = checkBox("cbAutoEmpty", "Auto load current directory into empty PlayList");
    body->addWidget(cbTrackPlaying);
    body->addWidget(cbAutoEmpty);
    return page;
}

// Gives -1 while no button is checked; copyTo relies on that.
int OptionsDialog::kbmIndex() const { return kbmButtons_->checkedId(); }

// button() returns null for an index outside 0..3, and the selection then stays as it was.
void OptionsDialog::setKbmIndex(int index) {
    if (QAbstractButton* b = kbmButtons_->button(index)) b->setChecked(true);
}

// The division must be by 10.0, as an integer division would turn 3 into 0. Format 'g' drops
// trailing zeros, so 3 gives "0.3 sec", 10 gives "1 sec" and 0 gives "0 sec".
QString OptionsDialog::folderTimeText(int position) {
    return QString::number(position / 10.0, 'g', 15) + " sec";
}

QString OptionsDialog::introText(int position) { return QString::number(position) + " sec"; }

void OptionsDialog::tbFolderTimeChange() { Label3->setText(folderTimeText(tbFolderTime->value())); }

void OptionsDialog::tbIntroChange() { Label5->setText(introText(tbIntro->value())); }

// Switching Title off clears Time as well; switching it on leaves Time as it is. Clearing Time
// emits its own toggled, whose handler then finds nothing more to change.
void OptionsDialog::cbShowTitleInCaptionClick() {
    cbShowTimeInCaption->setChecked(cbShowTimeInCaption->isChecked() &&
                                    cbShowTitleInCaption->isChecked());
}

// Ticking Time while Title is off is undone at once. The nested setChecked enters this handler
// once more, but the box is already clear by then, so no further signal follows.
void OptionsDialog::cbShowTimeInCaptionClick() {
    if (!cbShowTitleInCaption->isChecked()) cbShowTimeInCaption->setChecked(false);
}

void OptionsDialog::copyFrom(const UserSettings& s) {
    cbMinToTray->setChecked(s.MinToTray);
    cbShowHints->setChecked(s.ShowHints);
    // Title must be set before Time. With both stored as true and both boxes still clear, setting
    // Time first would have the interlock clear it again. A stored Time without Title ends up
    // cleared, and OK then writes it back as false.
    cbShowTitleInCaption->setChecked(s.ShowTitleInCaption);
    cbShowTimeInCaption->setChecked(s.ShowTimeInCaption);
    cbShowFullPathInTip->setChecked(s.ShowFullpathInTip);
    cbWarnReadOnly->setChecked(s.WarnReadOnly);
    cbWarnIfPlay->setChecked(s.WarnCloseIfPlay);
    setKbmIndex(s.KBM);
    // The slider clamps the value to its range, so a stored value beyond the maximum shows as the
    // maximum, and copyTo returns that.
    tbFolderTime->setValue(s.FolderTime);
    // valueChanged comes only when the position really changes; the direct call sets the label
    // even when it doesn't.
    tbFolderTimeChange();
    cbHotTrack->setChecked(s.HotTrack);
    cbWarningEmpty->setChecked(s.WarningEmpty);
    cbSwitch->setChecked(s.SwitchToPlayList);
    cbReadTime->setChecked(s.ReadTimeInPlayList);
    cbAutostart->setChecked(s.AutoStartPlay);
    tbIntro->setValue(s.IntroLen);
    tbIntroChange();
    cbTrackPlaying->setChecked(s.TrackPlaying);
    cbAutoEmpty->setChecked(s.AutoFillEmpty);
}

void OptionsDialog::copyTo(UserSettings& s) const {
    s.MinToTray = cbMinToTray->isChecked();
    s.ShowHints = cbShowHints->isChecked();
    s.ShowTitleInCaption = cbShowTitleInCaption->isChecked();
    s.ShowTimeInCaption = cbShowTimeInCaption->isChecked();
    s.ShowFullpathInTip = cbShowFullPathInTip->isChecked();
    s.WarnReadOnly = cbWarnReadOnly->isChecked();
    s.WarnCloseIfPlay = cbWarnIfPlay->isChecked();
    // With no button checked the field keeps its former value instead of receiving -1.
    if (kbmIndex() >= 0) s.KBM = kbmIndex();
    s.FolderTime = tbFolderTime->value();
    s.HotTrack = cbHotTrack->isChecked();
    s.WarningEmpty = cbWarningEmpty->isChecked();
    s.SwitchToPlayList = cbSwitch->isChecked();
    s.ReadTimeInPlayList = cbReadTime->isChecked();
    s.AutoStartPlay = cbAutostart->isChecked();
    s.IntroLen = tbIntro->value();
    s.TrackPlaying = cbTrackPlaying->isChecked();
    s.AutoFillEmpty = cbAutoEmpty->isChecked();
}

// Spontaneous show events come from the window system, as when a minimised window returns; the
// placement is restored only when the program shows the dialog.
void OptionsDialog::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (!e->spontaneous()) placement_->restore();
}

void OptionsDialog::done(int result) {
    // Every way of closing the dialog is a close that is allowed.
    if (isVisible()) placement_->save();
    // Hides the dialog and ends the modal loop with this result, so the placement is saved before
    // it, while the window is still visible. On a dialog that is already hidden nothing is saved.
    QDialog::done(result);
}

// QDialog sends Esc and the close box here. The base version would end with QDialog::Rejected
// rather than the ModalResult value that callers compare with.
void OptionsDialog::reject() { done(ModalResult::Cancel); }
