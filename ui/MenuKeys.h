#pragma once

class QMenu;
class QWidget;

namespace ventrel::ui {

// Shift+F10 on `control` asks for its context menu as the Menu key does.
void OpenContextMenuWithShiftF10(QWidget* control);

// Keeps `menu`'s current item heard while it is open: told again once its window has been told
// active (Qt 6.4 tells the window under a popup active again, and a screen reader then leaves the
// menu), and on Up and Down when they leave it on the same item (a menu of one item).
void KeepMenuItemTold(QMenu* menu);

}  // namespace ventrel::ui
