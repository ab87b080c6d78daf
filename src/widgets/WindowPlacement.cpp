/*
 * Carries a window's geometry, show state and screen resolution from one run to the next in a
 * section of a settings file. save() writes the three values under the keys restore() reads.
 * restore() acts once per object, and falls back to the designed size when the stored geometry is
 * missing or was made at another resolution.
 */
#include "widgets/WindowPlacement.h"

#include "platform/RegularFile.h"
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
// Falls back to the primary screen, then to 96 when there is no screen at all.
int screenDpi(const QWidget* w) {
    const QScreen* s = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    return s ? qRound(s->logicalDotsPerInch()) : 96;
}
}  // namespace

bool WindowPlacement::save() {
    if (IsSpecialFile(storeFile())) return false;  // a pipe or device: the store reports it
    const Qt::WindowStates state = window_->windowState();
    // Minimized is tested first, because a window can carry both flags at once.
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
    // The stored placement is the start's: later shows (a restore from the tray) keep the
    // window where the session moved it.
    if (shownBefore_) return;
    // Set before anything is read, so a first call that finds no stored values still uses up the
    // one restore.
    shownBefore_ = true;
    QVariant geometry;
    int cmd = 0;
    bool sameDpi = false;
    if (!IsSpecialFile(storeFile())) {  // a pipe or device in the file's place is never read
        QSettings store(storeFile(), QSettings::IniFormat);
        store.beginGroup(section_);
        geometry = store.value("Geometry");
        cmd = store.value("ShowCmd").toString().toInt();
        sameDpi = store.value("PixelsPerInch").toString().toInt() == screenDpi(window_);
    }

    // A missing resolution reads as 0 and never matches. Geometry saved at 96 is not applied on a
    // screen of 120, where its pixel sizes would no longer suit.
    if (geometry.typeId() == QMetaType::QByteArray && sameDpi) {
        window_->restoreGeometry(geometry.toByteArray());
    } else {
        window_->resize(designedSize_);
        // A window without a parent is centred in the screen area free of panels; one with a
        // parent gets only its size.
        if (!window_->parentWidget()) {
            if (const QScreen* s = window_->screen()) {
                QRect frame(QPoint(), designedSize_);
                frame.moveCenter(s->availableGeometry().center());
                window_->move(frame.topLeft());
            }
        }
    }

    // Just these two flags are replaced; others, such as full screen, stay. This follows the
    // geometry because restoreGeometry can change the state itself.
    Qt::WindowStates state = window_->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
    if (cmd == Maximized) state |= Qt::WindowMaximized;
    if (cmd == Minimized) state |= Qt::WindowMinimized;
    // A stored number that is none of the three leaves the window state alone.
    if (cmd == Normal || cmd == Maximized || cmd == Minimized) window_->setWindowState(state);
}
