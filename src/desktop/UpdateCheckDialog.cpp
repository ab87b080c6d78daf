/*
 * Shows a small window that names the host while the update check's request runs. The check drives
 * it through CheckingView, showChecking before the request and hideChecking after it, and nothing
 * here knows the request itself.
 */
#include "desktop/UpdateCheckDialog.h"

#include "desktop/FindFileAnimation.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>

namespace {
// The bevel keeps its distance to all four edges when the dialog is resized.
constexpr int kBevelRightMargin = 394 - (4 + 379);
// 394 - 383 leaves 11 pixels to the right and 96 - 63 leaves 33 below.
constexpr int kBevelBottomMargin = 96 - (4 + 59);
}  // namespace

UpdateCheckDialog::UpdateCheckDialog(QWidget* parent) : QDialog(parent) {
    setObjectName("Form3");
    setWindowTitle("Checking new version");
    setGeometry(237, 210, 394, 96);

    Bevel1 = new QFrame(this);
    Bevel1->setObjectName("Bevel1");
    Bevel1->setFrameShape(QFrame::Box);
    Bevel1->setFrameShadow(QFrame::Sunken);
    Bevel1->setGeometry(4, 4, 379, 59);

    Animate = new FindFileAnimation(this);
    Animate->setObjectName("Animate");
    Animate->move(12, 8);

    lbComment = new QLabel(this);
    lbComment->setObjectName("lbComment");
    lbComment->move(76, 16);
    setWebSiteUrl(DesktopAddresses::defaults().WebSiteUrl);
}

void UpdateCheckDialog::setWebSiteUrl(const QString& webSiteUrl) {
    lbComment->setText("Connecting to host: " + webSiteUrl + " ...");
    // No layout manages the label, so it must be resized by hand or a longer address would be cut
    // off.
    lbComment->adjustSize();
}

void UpdateCheckDialog::showChecking() {
    show();
    Animate->setActive(true);
    // Paint the dialog before the request starts, so it is seen at once.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void UpdateCheckDialog::hideChecking() {
    Animate->setActive(false);
    hide();
}

void UpdateCheckDialog::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    // At 394 by 96 this gives 379 by 59, the size set in the constructor.
    Bevel1->setGeometry(4, 4, width() - 4 - kBevelRightMargin, height() - 4 - kBevelBottomMargin);
}
