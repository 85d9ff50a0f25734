#include "ui/accessibility/DrawnText.h"

#include <QFontMetrics>
#include <QLineEdit>

namespace ventrel::ui {

QRect DrawnCharacter(const QLineEdit* edit, const QString& shown, int offset) {
  // Counted from where the caret is: the edit may have scrolled.
  if (offset < 0 || offset >= shown.size()) return {};
  const QFontMetrics metrics(edit->font());
  const int caret = edit->cursorPosition();
  // The edit's caret rectangle is centred on the caret.
  const QRect caretRect = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect();
  const int left = caretRect.left() + caretRect.width() / 2 +
                   metrics.horizontalAdvance(shown.left(offset)) -
                   metrics.horizontalAdvance(shown.left(caret));
  const QRect local(left, caretRect.top(), metrics.horizontalAdvance(shown.at(offset)),
                    caretRect.height());
  return {edit->mapToGlobal(local.topLeft()), local.size()};
}

int DrawnOffsetAt(QLineEdit* edit, const QPoint& point) {
  const QPoint local = edit->mapFromGlobal(point);
  if (!edit->rect().contains(local)) return -1;
  return edit->cursorPositionAt(local);
}

}  // namespace ventrel::ui
