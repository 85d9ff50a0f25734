#pragma once

class QMenu;
class QWidget;

namespace ventrel::ui {

// Shift+F10 on `control` asks for its context menu as the Menu key does.
void OpenContextMenuWithShiftF10(QWidget* control);

// Keeps `menu`'s current item heard while it is open: Up and Down that leave it on the same item
// (a menu of one item) tell it again, where Qt tells nothing.
void KeepMenuItemTold(QMenu* menu);

}  // namespace ventrel::ui
