#include "resources/ImageLists.h"

#include "resources/PaletteIconEngine.h"

#include <QString>

static void initResources() {
    static const bool done = [] {
        Q_INIT_RESOURCE(sonabel);
        return true;
    }();
    (void)done;
}

namespace ImageLists {

QIcon actionImage(int index) {
    if (index < 0 || index >= ActionImageCount) return {};
    initResources();
    const QString base = QStringLiteral(":/icons/action%1").arg(index, 2, 10, QChar('0'));
    // Tool bars and menus sit on the window colour: the ink is its text colour.
    return QIcon(new PaletteIconEngine(base + ".svg", base + "-bold.svg", QSize(20, 20),
                                       QPalette::WindowText));
}

QIcon smallImage(int index) {
    if (index < 0 || index > 3) return {};
    initResources();
    // The marks sit on the rows of a view: the ink is the view's text colour.
    return QIcon(new PaletteIconEngine(QStringLiteral(":/icons/small%1.svg").arg(index), {},
                                       QSize(16, 16), QPalette::Text));
}

QIcon treeImage(int index) {
    if (index < 0 || index > 1) return {};
    initResources();
    return QIcon(new PaletteIconEngine(QStringLiteral(":/icons/tree%1.svg").arg(index), {},
                                       QSize(18, 18), QPalette::Text));
}

QIcon appIcon() {
    initResources();
    return QIcon(QStringLiteral(":/icons/sonabel.svg"));
}

}  // namespace ImageLists
