#include "ui/Centring.h"

#include <QWidget>

namespace ventrel::ui {

void CentreFrame(QWidget* window, QPoint centre) {
  QRect frame = window->frameGeometry();
  frame.moveCenter(centre);
  window->move(frame.topLeft());  // a window's position is its frame's
}

}  // namespace ventrel::ui
