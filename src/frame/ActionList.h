#pragma once
#include "core/CommandGate.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>

class QAction;
class QWidget;

// The main window's named actions and its menu items that are not actions, built from the
// tables of ActionTable.h. Handlers run through the command gate, with what the table says
// each acts on. An action or item that has no handler once the window is wired shows disabled
// and ignores its short-cut.
class ActionList : public QObject {
    Q_OBJECT
public:
    ActionList(QWidget* window, CommandGate& gate);

    /// The action or menu item of that name; throws std::out_of_range for an unknown name.
    QAction* get(const QString& name) const;
    bool contains(const QString& name) const { return byName_.contains(name); }
    /// The actions in the list's order (menu items not included).
    const QList<QAction*>& actions() const { return actions_; }
    /// Makes `handler` what the action or item runs when triggered.
    void bind(const QString& name, std::function<void()> handler);
    bool isBound(const QString& name) const { return bound_.contains(name); }
    /// Runs once the window is wired: everything without a handler becomes disabled.
    void disableUnbound();
    /// Runs the handler of `name` as a trigger would (through the command gate).
    void run(const QString& name);

signals:
    /// The handler of `name` has run (by a trigger or run()), whether or not it failed.
    void ran(const QString& name);

private:
    QAction* make(const QString& name, const QString& caption, const QString& hint,
                  const QString& shortcut, int image, bool checkable, ActsOn acts);

    QWidget* window_;
    CommandGate& gate_;
    QHash<QString, QAction*> byName_;
    QHash<QString, std::function<void()>> bound_;
    QHash<QString, ActsOn> acts_;
    QList<QAction*> actions_;
};
