/*
 * Turns both tables into QActions keyed by name and gives every trigger one path: run() finds the
 * handler, passes it to the gate with the table's ActsOn value, then emits ran. Handlers are bound
 * after construction, and disableUnbound belongs after the last bind, because bind does not enable
 * an action again.
 */
#include "frame/ActionList.h"

#include "frame/ActionTable.h"
#include "resources/ImageLists.h"

#include <QAction>
#include <QWidget>
#include <stdexcept>

ActionList::ActionList(QWidget* window, CommandGate& gate)
    : QObject(window), window_(window), gate_(gate) {
    for (const ActionSpec& s : actionTable()) {
        QAction* a = make(s.name, s.caption, s.hint, s.shortcut, s.image, s.checkable, s.acts);
        a->setProperty("category", QString::fromLatin1(s.category));
        actions_ << a;
    }
    // Menu items enter the name maps but not actions_; with no hint, their caption becomes the
    // tool tip.
    for (const MenuItemSpec& s : menuItemTable()) make(s.name, s.caption, "", s.shortcut, s.image, false, s.acts);
}

QAction* ActionList::make(const QString& name, const QString& caption, const QString& hint,
                          const QString& shortcut, int image, bool checkable, ActsOn acts) {
    auto* a = new QAction(caption, this);
    a->setObjectName(name);
    a->setToolTip(hint.isEmpty() ? caption : hint);
    a->setStatusTip(hint);
    a->setProperty("imageIndex", image);
    if (image >= 0) a->setIcon(ImageLists::actionImage(image));
    if (!shortcut.isEmpty()) a->setShortcut(QKeySequence(shortcut));
    a->setCheckable(checkable);
    // The name is captured by value, since the reference may be gone when the trigger comes.
    connect(a, &QAction::triggered, this, [this, name] { run(name); });
    byName_.insert(name, a);
    acts_.insert(name, acts);
    return a;
}

QAction* ActionList::get(const QString& name) const {
    QAction* a = byName_.value(name);
    if (!a) throw std::out_of_range("no action named " + name.toStdString());
    return a;
}

void ActionList::bind(const QString& name, std::function<void()> handler) {
    get(name);  // unknown names are a programming error
    // A second bind for the same name replaces the first handler.
    bound_.insert(name, std::move(handler));
}

void ActionList::disableUnbound() {
    for (auto it = byName_.cbegin(); it != byName_.cend(); ++it)
        if (!bound_.contains(it.key())) it.value()->setEnabled(false);
}

void ActionList::run(const QString& name) {
    const auto it = bound_.constFind(name);
    if (it == bound_.cend()) return;
    QAction* a = byName_.value(name);
    // Qt blocks triggers of a disabled action, but direct callers such as CommandLineRunner arrive
    // here without that check.
    if (a && !a->isEnabled()) return;
    const auto handler = it.value();  // a handler may rebind while it runs
    gate_.run(acts_.value(name, ActsOn::Nothing), handler);
    emit ran(name);
}
