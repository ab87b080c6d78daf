#include "resources/ImageLists.h"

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
    QIcon icon;
    icon.addFile(base + ".svg", QSize(20, 20), QIcon::Normal);
    icon.addFile(base + "-bold.svg", QSize(20, 20), QIcon::Active);
    return icon;
}

QIcon smallImage(int index) {
    if (index < 0 || index > 3) return {};
    initResources();
    return QIcon(QStringLiteral(":/icons/small%1.svg").arg(index));
}

QIcon treeImage(int index) {
    if (index < 0 || index > 1) return {};
    initResources();
    return QIcon(QStringLiteral(":/icons/tree%1.svg").arg(index));
}

QIcon appIcon() {
    initResources();
    return QIcon(QStringLiteral(":/icons/sonabel.svg"));
}

}  // namespace ImageLists
