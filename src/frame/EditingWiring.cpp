/*
 * Connects commands and view events to the objects that carry them out, all within one
 * constructor. Commands bound by name get the gate from ActionList::run, while events that come
 * straight from a view choose their own route: the gate for opening a row and for a drop, the
 * error guard alone for a caption edit and a drag-over. The lambdas refer to the objects in Parts,
 * so these must outlive the connections and bindings.
 */
#include "frame/EditingWiring.h"

#include "browser/FileListModel.h"
#include "browser/FileDrop.h"
#include "browser/FileOperations.h"
#include "core/CommandGate.h"
#include "core/ErrorGuard.h"
#include "frame/ActionList.h"
#include "frame/EnterOpensRow.h"
#include "playlists/PlayListCommands.h"
#include "playlists/PlayListLoading.h"
#include "widgets/DirTree.h"

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QTreeView>

EditingWiring::EditingWiring(const Parts& parts) {
    ActionList& actions = parts.actions;
    PlayListLoading& l = parts.loading;
    actions.bind("LOAD", [&l] { l.LOADExecute(); });
    actions.bind("APPEND", [&l] { l.APPENDExecute(); });
    PlayListCommands& c = parts.commands;
    actions.bind("Edititem1", [&c] { c.Edititem1Click(); });
    actions.bind("Findfile1", [&c] { c.Findfile1Click(); });
    actions.bind("Deletesourcefile1", [&c] { c.Deletesourcefile1Click(); });
    actions.bind("Gotosourcefile1", [&c] { c.Gotosourcefile1Click(); });
    FileOperations& f = parts.fileOperations;
    actions.bind("MKDIR", [&f] { f.MKDIRExecute(); });
    actions.bind("RMDIR", [&f] { f.RMDIRExecute(); });
    actions.bind("RENAME", [&f] { f.RENAMEExecute(); });
    actions.bind("DELETE2", [&f] { f.DELETE2Execute(); });
    actions.bind("PROPERTIES", [&f] { f.PROPERTIESExecute(); });
    actions.bind("EXPLORER", [&f] { f.EXPLORERExecute(); });
    actions.bind("OPEN", [&f] { f.OPENExecute(); });
    actions.bind("PRINT", [&f] { f.PRINTExecute(); });
    actions.bind("OpenPlay1", [&f] { f.OpenPlay1Click(); });

    FileDrop& drop = parts.fileDrop;
    QObject& context = parts.context;
    // Pointers are taken so that the lambdas can copy them; a captured reference to a local
    // pointer would dangle once the constructor returns.
    Dialogs* d = &parts.dialogs;
    CommandGate* gate = &parts.gate;
    // Takes no arguments, so one callable serves both the double-click, whose index Qt drops, and
    // Enter. No action is involved, so the gate is called here.
    const auto openRow = [gate, &f] { gate->run(ActsOn::PlayList, [&f] { f.ListView1DblClick(); }); };
    QObject::connect(&parts.fileListView, &QAbstractItemView::doubleClicked, &context, openRow);
    // The Enter filter belongs to the view, not to the context object.
    OpenRowOnEnter(parts.fileListView, openRow);
    QObject::connect(&parts.fileList, &FileListModel::captionEdited, &context,
                     [d, &f](int index, const QString& text) {
                         runGuarded(*d, [&] { f.ListView1Edited(index, text); });
                     });
    QObject::connect(&parts.folderTree, &DirTree::OnDragOver, &context,
                     [d, &drop](QDragMoveEvent* e) { runGuarded(*d, [&] { drop.dirtree1DragOver(e); }); });
    // Only the drop itself passes the gate; the drag-over events before it do not.
    QObject::connect(&parts.folderTree, &DirTree::OnDragDrop, &context,
                     [gate, &drop](QDropEvent* e) { gate->run(ActsOn::Nothing, [&] { drop.dirtree1DragDrop(e); }); });
}
