// The action images stay readable on the window colour under a light and a dark palette: most
// of what they draw contrasts with the colour behind them, as non-text contrast asks (3:1).
#include "resources/ImageLists.h"

#include <QApplication>
#include <QImage>
#include <QPalette>
#include <cmath>
#include <gtest/gtest.h>

namespace {

double luminance(QColor c) {
    auto channel = [](double v) {
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

double contrast(QColor a, QColor b) {
    const double la = luminance(a), lb = luminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

QPalette palette(QColor window, QColor text, QColor base) {
    QPalette p;
    for (auto role : {QPalette::Window, QPalette::Button}) p.setColor(role, window);
    for (auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}) p.setColor(role, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::Dark, window.darker(130));
    return p;
}

// Sets the application's palette for one test and puts the previous one back.
struct PaletteFor {
    QPalette before = QApplication::palette();
    explicit PaletteFor(const QPalette& p) { QApplication::setPalette(p); }
    ~PaletteFor() { QApplication::setPalette(before); }
};

// The share of the drawn pixels of `icon` (at `size`, on `background`) that contrast 3:1 with it.
double contrastingShare(const QIcon& icon, int size, QColor background,
                        QIcon::Mode mode = QIcon::Normal) {
    const QImage image =
        icon.pixmap(QSize(size, size), mode).toImage().convertToFormat(QImage::Format_ARGB32);
    int drawn = 0, contrasting = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.alpha() < 128) continue;
            ++drawn;
            if (contrast(c, background) >= 3.0) ++contrasting;
        }
    return drawn ? double(contrasting) / drawn : 0.0;
}

const struct {
    const char* name;
    QPalette palette;
} kPalettes[] = {
    {"dark", palette(QColor(0x2b, 0x2b, 0x2b), QColor(0xee, 0xee, 0xee), QColor(0x1e, 0x1e, 0x1e))},
    {"light", palette(QColor(0xef, 0xef, 0xef), QColor(0x10, 0x10, 0x10), Qt::white)},
};

}  // namespace

TEST(IconContrast, ActionImagesContrastWithTheWindowUnderLightAndDarkPalettes) {
    for (const auto& p : kPalettes) {
        PaletteFor scope(p.palette);
        const QColor window = p.palette.color(QPalette::Window);
        const QColor shadow = p.palette.color(QPalette::Dark);  // the browser's tool bars
        for (int i = 0; i < ImageLists::ActionImageCount; ++i) {
            for (QIcon::Mode mode : {QIcon::Normal, QIcon::Active}) {
                const QImage on = ImageLists::actionImage(i).pixmap(QSize(20, 20), mode).toImage();
                ASSERT_FALSE(on.isNull()) << i;
            }
            EXPECT_GE(contrastingShare(ImageLists::actionImage(i), 20, window), 0.4)
                << p.name << " palette, image " << i;
            EXPECT_GE(contrastingShare(ImageLists::actionImage(i), 20, shadow), 0.4)
                << p.name << " palette on the tool bars' shadow colour, image " << i;
        }
    }
}

TEST(IconContrast, RowAndTreeImagesContrastWithTheViewsBackground) {
    for (const auto& p : kPalettes) {
        PaletteFor scope(p.palette);
        const QColor base = p.palette.color(QPalette::Base);
        for (int i = 0; i < 2; ++i)
            EXPECT_GE(contrastingShare(ImageLists::treeImage(i), 18, base), 0.3)
                << p.name << " palette, tree image " << i;
    }
}

// A selected row or menu item draws the image on the highlight colour.
TEST(IconContrast, SelectedImagesContrastWithTheHighlight) {
    QPalette p = kPalettes[1].palette;
    p.setColor(QPalette::Highlight, QColor(0x1d, 0x4f, 0x91));  // dark: the window text would vanish
    p.setColor(QPalette::HighlightedText, Qt::white);
    PaletteFor scope(p);
    const QIcon globe = ImageLists::actionImage(0);  // strokes only
    EXPECT_GE(contrastingShare(globe, 20, p.color(QPalette::Highlight), QIcon::Selected), 0.6);
}

// A palette changed while the program runs (the desktop switched to a dark theme) reaches
// icons made before the change.
TEST(IconContrast, AnIconMadeBeforeAPaletteChangeFollowsIt) {
    const QIcon icon = ImageLists::actionImage(0);  // strokes only: a globe
    PaletteFor scope(kPalettes[0].palette);
    EXPECT_GE(contrastingShare(icon, 20, kPalettes[0].palette.color(QPalette::Window)), 0.6);
}
