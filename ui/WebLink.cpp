/*
 * Turns a left-button release inside the label into its signal.
 */
#include "ui/WebLink.h"

#include <QMouseEvent>

namespace ventrel::ui {

void WebLink::mouseReleaseEvent(QMouseEvent* event) {
  // A press dragged off the label emits nothing.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    event->accept();
    emit activated();
    return;
  }
  QLabel::mouseReleaseEvent(event);
}

}  // namespace ventrel::ui
