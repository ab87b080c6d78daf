#include "frame/PlayerWindowHost.h"

#include "frame/ActionList.h"

#include <QAbstractItemDelegate>
#include <QTreeView>

PlayerWindowHost::PlayerWindowHost(ActionList& actions, QTreeView* playList)
    : actions_(actions), playList_(playList) {}

void PlayerWindowHost::load() {
    if (actions_.isBound("LOAD")) actions_.run("LOAD");
}

void PlayerWindowHost::cancelDescriptionEdit(int) {
    if (!playList_) return;
    // The open editor is a child of the view's viewport; closing it through the delegate
    // without committing keeps the old text. Only a widget the view registered as an editor
    // is closed; others are ignored by it.
    for (QWidget* w : playList_->viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->isVisible()) emit playList_->itemDelegate()->closeEditor(w, QAbstractItemDelegate::NoHint);
}

void PlayerWindowHost::holdRepaint(bool hold) {
    if (playList_) playList_->setUpdatesEnabled(!hold);
}
