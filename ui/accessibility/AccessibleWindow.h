#pragma once

#include <QAccessibleWidget>

namespace ventrel::ui {

class TopLevelWindow;

// The main window as a window. It is not active while one of its menus holds the keyboard:
// Qt tells a window's activity again when its platform window loses the focus to a popup, and a
// window still reported active there made a screen reader say the window after the menu's item,
// as if the menu had closed.
class AccessibleWindow : public QAccessibleWidget {
 public:
  explicit AccessibleWindow(TopLevelWindow* window);

  QAccessible::State state() const override;
};

}  // namespace ventrel::ui
