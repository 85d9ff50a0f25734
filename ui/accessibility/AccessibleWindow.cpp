#include "ui/accessibility/AccessibleWindow.h"

#include <QApplication>

#include "ui/TopLevelWindow.h"

namespace ventrel::ui {

AccessibleWindow::AccessibleWindow(TopLevelWindow* window)
    : QAccessibleWidget(window, QAccessible::Window) {}

QAccessible::State AccessibleWindow::state() const {
  QAccessible::State state = QAccessibleWidget::state();
  const QWidget* popup = QApplication::activePopupWidget();
  if (popup && popup->parentWidget() && popup->parentWidget()->window() == widget()) {
    state.active = false;
  }
  return state;
}

}  // namespace ventrel::ui
