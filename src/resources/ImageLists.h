#pragma once
#include <QIcon>

// The program's image lists, drawn as SVGs in resources/icons.
namespace ImageLists {
constexpr int ActionImageCount = 24;
/// ImageList3: image `index` of the actions, menus and tool bars (20 × 20), with its bold
/// variant (ImageList3_bold) as the icon's Active mode, which tool buttons show under the mouse.
/// A null icon for -1 or an index outside the list.
QIcon actionImage(int index);
/// SmallImages: the play-list rows' marks: 0 ordinary, 1 playing, 2 paused, 3 file not found.
QIcon smallImage(int index);
/// TreeImageList: the library tree's nodes: 0 folder, 1 selected (open) folder.
QIcon treeImage(int index);
/// The program's own icon.
QIcon appIcon();
}  // namespace ImageLists
