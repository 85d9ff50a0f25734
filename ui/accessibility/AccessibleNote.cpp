/*
 * Answers both name and value with the board's note, read afresh at each query, and leaves other
 * kinds of text to Qt.
 */
#include "ui/accessibility/AccessibleNote.h"

#include "ui/accessibility/SpokenNote.h"

namespace ventrel::ui {

AccessibleNote::AccessibleNote(NoteBoard* board)
    : QAccessibleWidget(board, QAccessible::Notification) {}

QString AccessibleNote::text(QAccessible::Text t) const {
  if (t == QAccessible::Name || t == QAccessible::Value) {
    return static_cast<NoteBoard*>(widget())->note();
  }
  return QAccessibleWidget::text(t);
}

}  // namespace ventrel::ui
