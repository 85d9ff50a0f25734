// What the window adds for the keyboard and screen readers beyond its form.
#include <QLabel>

#include "ui/CallsignKeys.h"
#include "ui/MainWindow.h"
#include "ui/MenuKeys.h"
#include "ui_MainWindow.h"

namespace ventrel::ui {

void MainWindow::AddKeyboardAccess() {
  TellRefusedCallsignKeys(ui_->edtIndicativo);
  OpenContextMenuWithShiftF10(ui_->Button1);
  OpenContextMenuWithShiftF10(ui_->Button7);
  KeepMenuItemTold(troubleshootMenu_);
  // The support text is a stop of the tab order, read by keyboard; the mouse neither selects it
  // nor gives it the focus.
  ui_->Label10->setTextInteractionFlags(Qt::TextSelectableByKeyboard);
  ui_->Label10->setFocusPolicy(Qt::TabFocus);
}

}  // namespace ventrel::ui
