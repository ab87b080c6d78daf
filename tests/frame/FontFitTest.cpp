// The main window and the Options dialog laid out at a desktop's larger font: every text they
// show fits the box that shows it. The same program runs once more with QT_SCALE_FACTOR=2.
#include "frame/OptionsDialog.h"
#include "support/MainWindowHarness.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTabWidget>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Sets the application's font to `points` for one test and puts the previous one back.
struct FontAt {
    QFont before = QApplication::font();
    explicit FontAt(qreal points) {
        QFont f = before;
        f.setPointSizeF(points);
        QApplication::setFont(f);
    }
    ~FontAt() { QApplication::setFont(before); }
};

QString describe(const QWidget* w, const QString& text) {
    return QStringLiteral("%1 \"%2\": %3x%4")
        .arg(w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                       : w->objectName(),
             text)
        .arg(w->width())
        .arg(w->height());
}

QString shownText(const QWidget* w) {
    if (auto* l = qobject_cast<const QLabel*>(w)) return l->text();
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) return b->text();
    return {};
}

// Whether a shown sibling of `w` lies over part of it.
bool covered(const QWidget* w, const QWidget* root) {
    const QWidget* parent = w->parentWidget();
    if (!parent) return false;
    for (const QObject* o : parent->children()) {
        const auto* sibling = qobject_cast<const QWidget*>(o);
        if (sibling && sibling != w && !sibling->isWindow() && sibling->isVisibleTo(root) &&
            sibling->geometry().intersects(w->geometry()))
            return true;
    }
    return false;
}

// The boxes under `root` whose text does not fit them or that another box covers, each
// described; empty when all fit.
std::string cutTexts(const QWidget* root) {
    QStringList cut;
    for (const QWidget* w : root->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(root)) continue;
        if (!shownText(w).isEmpty() && covered(w, root)) cut << "covered " + describe(w, shownText(w));
        if (auto* l = qobject_cast<const QLabel*>(w)) {
            if (l->text().isEmpty() || l->wordWrap() || !l->pixmap().isNull()) continue;
            // The text of a one-line label in its own font, inside its frame and margins.
            const QRect inside = l->contentsRect().marginsRemoved(
                QMargins(l->margin(), l->margin(), l->margin(), l->margin()));
            const QSize text = l->fontMetrics().size(Qt::TextShowMnemonic, l->text());
            if (text.width() > inside.width() || text.height() > inside.height())
                cut << describe(w, l->text());
        } else if (auto* b = qobject_cast<const QAbstractButton*>(w)) {
            if (b->text().isEmpty()) continue;
            if (qobject_cast<const QToolButton*>(w)) {
                // Tool buttons that show an image show no text; the others, a sign in a
                // square that leaves a pixel of border either side.
                const QSize text = b->fontMetrics().size(Qt::TextShowMnemonic, b->text());
                if (b->icon().isNull() &&
                    (text.width() + 2 > b->width() || text.height() + 2 > b->height()))
                    cut << describe(w, b->text());
                continue;
            }
            // Check boxes and radio buttons need their mark beside the text.
            const bool marked = qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w);
            const QSize needed = marked ? b->sizeHint() : b->minimumSizeHint();
            if (needed.width() > b->width() || needed.height() > b->height())
                cut << describe(w, b->text());
        } else if (auto* g = qobject_cast<const QGroupBox*>(w)) {
            const int title = g->fontMetrics().horizontalAdvance(g->title());
            if (title > g->width()) cut << describe(w, g->title());
        }
    }
    return cut.join("; ").toStdString();
}

const qreal kDesktopPoints[] = {9, 11};

}  // namespace

TEST(FontFit, TheMainWindowShowsEveryTextWhole) {
    for (const qreal points : kDesktopPoints) {
        FontAt font(points);
        MainWindowHarness h;
        h.show();
        // The window at its least size: what the layouts give, however the user shrinks it.
        h.form().resize(h.form().minimumSizeHint());
        QApplication::processEvents();
        EXPECT_EQ(cutTexts(&h.form()), std::string()) << points << " pt";
    }
}

TEST(FontFit, EveryPageOfTheOptionsDialogShowsEveryTextWhole) {
    for (const qreal points : kDesktopPoints) {
        FontAt font(points);
        OptionsDialog d;
        d.show();
        for (int page = 0; page < d.PageControl1->count(); ++page) {
            d.PageControl1->setCurrentIndex(page);
            QApplication::processEvents();
            EXPECT_EQ(cutTexts(d.PageControl1->currentWidget()), std::string())
                << points << " pt, page " << page;
        }
        EXPECT_EQ(cutTexts(&d), std::string()) << points << " pt";
        // Never below the size it was designed at.
        EXPECT_GE(d.width(), 440);
        EXPECT_GE(d.height(), 342);
        d.close();
    }
}

// A font set while the dialog exists (the desktop's settings changed) resizes it too.
TEST(FontFit, TheOptionsDialogGrowsWhenTheFontGrowsWhileItIsOpen) {
    OptionsDialog d;
    d.show();
    const QSize before = d.size();
    {
        FontAt font(16);
        QApplication::processEvents();
        QApplication::processEvents();
        EXPECT_GT(d.width(), before.width());
        EXPECT_EQ(cutTexts(&d), std::string());
    }
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(d.size(), before);
}
