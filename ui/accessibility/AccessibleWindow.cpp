#include "ui/accessibility/AccessibleWindow.h"

#include <QApplication>
#include <QMenu>

#include "ui/TopLevelWindow.h"

namespace ventrel::ui {

AccessibleWindow::AccessibleWindow(TopLevelWindow* window)
    : QAccessibleWidget(window, QAccessible::Window) {}

QAccessible::State AccessibleWindow::state() const {
  QAccessible::State state = QAccessibleWidget::state();
  // Only a menu: Orca ignores an inactive window inside a menu, not inside a list's popup.
  const auto* menu = qobject_cast<const QMenu*>(QApplication::activePopupWidget());
  if (menu && menu->parentWidget() && menu->parentWidget()->window() == widget()) {
    state.active = false;
  }
  return state;
}

}  // namespace ventrel::ui
