/*
 * Builds a fixed-size question with two path boxes and a row of five buttons, and turns however it
 * is ended into one ModalResult value. The caller fills the paths with setPaths and shows the
 * dialog; a button click ends it through done(), Escape arrives at reject(), and the close box at
 * closeEvent(). All three share answered_, which showEvent clears so that the same dialog can be
 * shown again.
 */
#include "browser/ReplaceQuestion.h"

#include "platform/Dialogs.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace {
QLabel* pathBox(QWidget* parent, const char* name, int x, int y, bool navy) {
    auto* box = new QLabel(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    box->setGeometry(x, y, 415, 19);
    box->setTextInteractionFlags(Qt::TextSelectableByMouse);
    if (navy) {
        QPalette p = box->palette();
        p.setColor(QPalette::WindowText, QColor(0, 0, 128));
        box->setPalette(p);
    }
    return box;
}

QLabel* boldLabel(QWidget* parent, const char* name, const char* text, int x, int y, bool navy) {
    auto* l = new QLabel(QString::fromLatin1(text), parent);
    l->setObjectName(QString::fromLatin1(name));
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    l->move(x, y);
    // No layout sizes the label, so it is fitted here, after the bold font is set; earlier it
    // would be measured in the regular font.
    l->adjustSize();
    if (navy) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, QColor(0, 0, 128));
        l->setPalette(p);
    }
    return l;
}
}  // namespace

ReplaceQuestion::ReplaceQuestion(QWidget* parent) : QDialog(parent) {
    setObjectName("Form2");
    setWindowTitle("Confirm");
    // Only a close box: no help, no minimise or maximise, no resizing.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(506, 169);

    auto* icon = new QLabel(this);
    icon->setObjectName("Image1");
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(48, 48));
    icon->setGeometry(12, 16, 48, 48);

    Label1 = boldLabel(this, "Label1", "File already exists:", 76, 12, false);
    stDST = pathBox(this, "stDST", 76, 30, false);
    Label2 = boldLabel(this, "Label2", "Replace with new file:", 76, 62, true);
    stSRC = pathBox(this, "stSRC", 76, 80, true);

    // Each row ties a member pointer to its caption and answer. Buttons are 90 wide and start 98
    // apart: x runs 12, 110, 208, 306, 404, so the last ends at 494, leaving 12 of the 506 free.
    const struct {
        QPushButton** button;
        const char* name;
        const char* caption;
        int answer;
    } row[] = {
        {&btYES, "btYES", "&Yes", ModalResult::Yes},
        {&BitBtn1, "BitBtn1", "Yes to &All", ModalResult::YesToAll},
        {&btNO, "btNO", "&No", ModalResult::No},
        {&BitBtn2, "BitBtn2", "No &to All", ModalResult::NoToAll},
        {&btCANCEL, "btCANCEL", "Cancel", ModalResult::Cancel},
    };
    int x = 12;
    for (const auto& b : row) {
        auto* button = new QPushButton(QString::fromLatin1(b.caption), this);
        button->setObjectName(QString::fromLatin1(b.name));
        // Focus must not move the default mark, which stays on btYES; keyPressEvent therefore
        // looks at the focus itself.
        button->setAutoDefault(false);
        button->setGeometry(x, 128, 90, 27);
        x += 98;
        // Copied for the lambda, since row is gone by the time a button is clicked.
        const int answer = b.answer;
        connect(button, &QPushButton::clicked, this, [this, answer] {
            answered_ = true;
            done(answer);
        });
        *b.button = button;
    }
}

void ReplaceQuestion::setPaths(const QString& destination, const QString& source) {
    stDST->setText(destination);
    // The box has a fixed width, so the tooltip shows a path too long for it.
    stDST->setToolTip(destination);
    stSRC->setText(source);
    stSRC->setToolTip(source);
}

void ReplaceQuestion::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    answered_ = false;
    btYES->setDefault(true);
    btYES->setFocus();
}

void ReplaceQuestion::keyPressEvent(QKeyEvent* e) {
    // Enter presses the button that has the focus (Yes when the dialog opens).
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // QDialog's own handling would press the default btYES even with btNO focused.
        if (auto* b = qobject_cast<QPushButton*>(focusWidget())) {
            b->click();
            return;
        }
    }
    QDialog::keyPressEvent(e);
}

// QDialog calls this for Escape, which skips one file instead of cancelling.
void ReplaceQuestion::reject() {
    answered_ = true;
    done(ModalResult::No);
}

void ReplaceQuestion::closeEvent(QCloseEvent* e) {
    // The close box: the whole drop stops.
    if (!answered_) setResult(ModalResult::Cancel);
    answered_ = true;
    e->accept();
}
