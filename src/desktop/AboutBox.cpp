/*
 * Builds a fixed-size dialog from child widgets at pixel coordinates and turns two of its labels
 * into links. The constructor fills those labels with the built-in addresses; setLinks replaces
 * them and supplies the shell. A click on a link arrives through eventFilter, which calls the
 * matching click method, and that method opens whatever text the label then shows.
 */
#include "desktop/AboutBox.h"

#include "Version.h"
#include "desktop/DesktopAddresses.h"
#include "platform/Shell.h"
#include "resources/ImageLists.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

namespace {
constexpr int kLeft = 56;     // the right column's common left edge
// The width left between kLeft and an 8-pixel right margin: 389 - 56 - 8 = 325. The 389 is the
// dialog width given to setFixedSize, so the two change together.
constexpr int kColumn = 389 - kLeft - 8;

QLabel* label(QWidget* parent, const char* name, const QString& text, int y) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setGeometry(kLeft, y, kColumn, 18);
    return l;
}

QFrame* line(QWidget* parent, const char* name, int y) {
    auto* f = new QFrame(parent);
    f->setObjectName(name);
    f->setFrameShape(QFrame::HLine);
    f->setFrameShadow(QFrame::Sunken);
    f->setGeometry(kLeft, y, kColumn, 2);
    return f;
}

// Image2: a note beside the program's icon.
QPixmap notePicture() {
    QPixmap pm(32, 32);
    // A new pixmap's pixels are uninitialised, so it is cleared before the shapes are painted.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0x1d, 0x35, 0x57));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(6, 21, 9, 7));
    p.drawEllipse(QRectF(19, 18, 9, 7));
    p.drawRect(QRectF(13, 6, 2, 19));
    p.drawRect(QRectF(26, 3, 2, 19));
    // The slanted beam joins the tops of both stems: its upper edge runs from (13, 6), the left
    // stem's top, to (28, 3), the right stem's top corner, and it is 5 pixels deep.
    p.drawPolygon(QPolygonF({QPointF(13, 6), QPointF(28, 3), QPointF(28, 8), QPointF(13, 11)}));
    return pm;
}
}  // namespace

AboutBox::AboutBox(QWidget* parent) : QDialog(parent) {
    setObjectName("AboutForm");
    setWindowTitle("About");
    // A fixed dialog frame with only the system menu (no minimise, no maximise, no help).
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(389, 299);

    Image1 = new QLabel(this);
    Image1->setObjectName("Image1");
    Image1->setGeometry(12, 12, 32, 32);
    Image1->setPixmap(ImageLists::appIcon().pixmap(32, 32));
    Image2 = new QLabel(this);
    Image2->setObjectName("Image2");
    Image2->setGeometry(12, 56, 32, 32);
    Image2->setPixmap(notePicture());

    Label1 = label(this, "Label1", "Sonabel for Windows 95/98/NT/2000", 12);
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    Label2 = label(this, "Label2", "Version 1.0", 32);
    Bevel1 = line(this, "Bevel1", 58);
    Label6 = label(this, "Label6", "For comments, bug reports, and suggestions please write to:", 70);
    Label8 = label(this, "Label8", QString(), 90);
    Label7 = label(this, "Label7", "Download the latest version here:", 118);
    Label9 = label(this, "Label9", QString(), 138);
    Bevel2 = line(this, "Bevel2", 166);
    Label3 = label(this, "Label3", "Copyright (C) Kestrane. All rights reserved.", 178);
    // The notice may wrap, so it gets 36 pixels instead of the usual 18; it then ends at 214,
    // above Bevel3 at 224.
    Label3->setGeometry(kLeft, 178, kColumn, 36);
    Label3->setWordWrap(true);
    Bevel3 = line(this, "Bevel3", 224);

    for (QLabel* link : {Label8, Label9}) {
        QFont f = link->font();
        f.setBold(true);
        f.setUnderline(true);
        link->setFont(f);
        QPalette pal = link->palette();
        pal.setColor(QPalette::WindowText, Qt::blue);
        link->setPalette(pal);
        // QLabel has no clicked signal, so the box watches the label's mouse events itself.
        link->installEventFilter(this);
    }
    Label8->setToolTip("Click to mail to");
    Label9->setToolTip("Click to open url");

    BitBtn1 = new QPushButton("OK", this);
    BitBtn1->setObjectName("BitBtn1");
    // Centred across, with 20 pixels below the button: x = (389 - 75) / 2 = 157, y = 299 - 25 - 20
    // = 254.
    BitBtn1->setGeometry((389 - 75) / 2, 299 - 25 - 20, 75, 25);
    // The default button takes Enter; QDialog answers Esc itself, so OK is the cancel button too.
    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);

    FormCreate();
    const DesktopAddresses defaults = DesktopAddresses::defaults();
    Label8->setText(defaults.SupportMailAddress);
    Label9->setText(defaults.WebSiteUrl);
}

void AboutBox::FormCreate() {
    // The version compiled into the program; with no version text it reads "Version: " alone.
    Label2->setText(QStringLiteral("Version: ") + QStringLiteral(SONABEL_VERSION));
    Label8->setCursor(Qt::PointingHandCursor);
    Label9->setCursor(Qt::PointingHandCursor);
}

// The label texts are also the addresses that the click methods open, so what is shown and what is
// opened cannot differ.
void AboutBox::setLinks(Shell& shell, const DesktopAddresses& addresses) {
    shell_ = &shell;
    Label8->setText(addresses.SupportMailAddress);
    Label9->setText(addresses.WebSiteUrl);
}

void AboutBox::Label8Click() {
    if (shell_) shell_->open("mailto:" + Label8->text());
}

void AboutBox::Label9Click() {
    if (shell_) shell_->open(Label9->text());
}

void AboutBox::showEvent(QShowEvent* e) {
    // A spontaneous show event comes from the window system, for instance on restoring a minimised
    // window; centring only on the program's own show leaves the box where the user moved it.
    if (!e->spontaneous()) {
        const QScreen* screen = parentWidget() ? parentWidget()->screen() : QApplication::primaryScreen();
        // Subtracting the box's own centre turns the screen's centre into a top-left corner. With
        // an available area of 1920 x 1040 at (0, 0): (959, 519) - (194, 149) = (765, 370).
        if (screen) move(screen->availableGeometry().center() - rect().center());
    }
    QDialog::showEvent(e);
}

bool AboutBox::eventFilter(QObject* watched, QEvent* e) {
    // The type is tested first because the cast to QMouseEvent holds only for mouse events.
    if (e->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        if (watched == Label8) Label8Click();
        else if (watched == Label9) Label9Click();
    }
    // The click is not swallowed here: the base class decides, so the label still gets its own
    // release event.
    return QDialog::eventFilter(watched, e);
}
