/*
 * Carries a window's geometry and show state from one run to the next through three keys in its
 * own section of the settings file. save() takes them from the live window and merges them into
 * the file as one change set; restore() reads the file afresh and applies geometry first, then
 * state. The first restore() of an object differs from later ones: only it falls back to the
 * designed size or minimizes the window.
 */
#include "platform/WindowPlacement.h"

#include "platform/SettingsFileSave.h"
#include "platform/SettingsStore.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QStyle>
#include <QWidget>

WindowPlacement::WindowPlacement(QWidget* window, QString section, QSize designedSize,
                                 QString storeFile)
    : window_(window), section_(std::move(section)), designedSize_(designedSize),
      storeFile_(std::move(storeFile)) {}

QString WindowPlacement::storeFile() const {
    return storeFile_.isEmpty() ? SettingsStore::defaultFileName() : storeFile_;
}

namespace {
int screenDpi(const QWidget* w) {
    const QScreen* s = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    return s ? qRound(s->logicalDotsPerInch()) : 96;
}
}  // namespace

bool WindowPlacement::save() {
    const Qt::WindowStates state = window_->windowState();
    // Minimized is tested first, so a window that is both minimized and maximized is stored as
    // Minimized.
    const int cmd = state & Qt::WindowMinimized   ? Minimized
                    : state & Qt::WindowMaximized ? Maximized
                                                  : Normal;
    SettingsChanges changes;
    const QString prefix = section_ + u'/';
    changes.set(prefix + "Geometry", window_->saveGeometry());
    changes.set(prefix + "ShowCmd", QString::number(cmd));
    changes.set(prefix + "PixelsPerInch", QString::number(screenDpi(window_)));
    return SaveSettingsFile(storeFile(), changes);
}

void WindowPlacement::restore() {
    const bool first = !shownBefore_;
    shownBefore_ = true;
    QSettings store(storeFile(), QSettings::IniFormat);
    store.beginGroup(section_);
    const QVariant geometry = store.value("Geometry");
    const int cmd = store.value("ShowCmd").toString().toInt();
    // A missing value reads as 0, which does not match a screen of, say, 96, so geometry without
    // its DPI is not applied.
    const bool sameDpi = store.value("PixelsPerInch").toString().toInt() == screenDpi(window_);

    if (geometry.typeId() == QMetaType::QByteArray && sameDpi) {
        window_->restoreGeometry(geometry.toByteArray());
    } else if (first) {
        window_->resize(designedSize_);
        if (!window_->parentWidget()) {
            if (const QScreen* s = window_->screen()) {
                QRect frame(QPoint(), designedSize_);
                // On an available area of 1920x1040 at the origin, a designed 800x600 lands at
                // (560, 220).
                frame.moveCenter(s->availableGeometry().center());
                window_->move(frame.topLeft());
            }
        }
    }

    // restoreGeometry() may itself have set a state, so both bits are cleared and ShowCmd decides;
    // other bits, such as full screen, survive.
    Qt::WindowStates state = window_->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
    if (cmd == Maximized) state |= Qt::WindowMaximized;
    if (cmd == Minimized && first) state |= Qt::WindowMinimized;
    if (cmd == Normal || cmd == Maximized || (cmd == Minimized && first))
        window_->setWindowState(state);
}
