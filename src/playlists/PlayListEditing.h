#pragma once
#include <QObject>

#include <vector>

struct AppState;
class CurrentPlayList;
class QTreeView;

// The commands that edit the entries of the current play list from the user's side.
class PlayListEditing : public QObject {
    Q_OBJECT
public:
    PlayListEditing(AppState& state, CurrentPlayList& current, QTreeView* playList,
                    QObject* parent = nullptr);

    /// Rows of the selected entries of the PlayList view, top to bottom.
    std::vector<int> SelectedRows() const;

    /// "Delete item(s)": removes the selected entries (the total loses their lengths) and marks
    /// the play list modified; nothing without a selection. Playing goes on: PlayOrderIndex
    /// keeps its number, PlayingItem stays on its entry (none when that entry went). With a
    /// change of list still pending, the change completes and nothing is deleted.
    void Deleteitem1Click();

private:
    AppState& state_;
    CurrentPlayList& current_;
    QTreeView* playList_;
};
