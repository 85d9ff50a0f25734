/*
 * Gives assistive technology a line edit's text, caret and selection, and lets it change them
 * through the widget's own calls. Reads go through ToldText, so a masked edit tells its mask
 * instead of its contents. Offsets arrive as start and end, while QLineEdit wants start and
 * length, so each selecting call converts them.
 */
#include "ui/accessibility/AccessibleLineEdit.h"

#include <QLineEdit>

#include "ui/accessibility/DrawnText.h"

namespace ventrel::ui {

AccessibleLineEdit::AccessibleLineEdit(QLineEdit* edit)
    : QAccessibleWidget(edit, QAccessible::EditableText) {}

QLineEdit* AccessibleLineEdit::Edit() const { return static_cast<QLineEdit*>(widget()); }

QString AccessibleLineEdit::ToldText() const {
  // With password echo this gives mask characters, and with no echo an empty string.
  return Edit()->echoMode() == QLineEdit::Normal ? Edit()->text() : Edit()->displayText();
}

void* AccessibleLineEdit::interface_cast(QAccessible::InterfaceType type) {
  if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
  // A read-only edit offers its text for reading but not the editing calls. Each cast names its
  // interface before becoming void*, because the bases lie at different addresses in this object.
  if (type == QAccessible::EditableTextInterface && !Edit()->isReadOnly()) {
    return static_cast<QAccessibleEditableTextInterface*>(this);
  }
  return QAccessibleWidget::interface_cast(type);
}

QAccessible::State AccessibleLineEdit::state() const {
  QAccessible::State state = QAccessibleWidget::state();
  state.readOnly = Edit()->isReadOnly();
  state.editable = !state.readOnly;
  state.passwordEdit = Edit()->echoMode() != QLineEdit::Normal;
  state.selectableText = true;
  state.multiLine = false;
  return state;
}

QString AccessibleLineEdit::text(QAccessible::Text t) const {
  if (t == QAccessible::Value) return ToldText();
  return QAccessibleWidget::text(t);
}

void AccessibleLineEdit::setText(QAccessible::Text t, const QString& text) {
  if (t != QAccessible::Value || Edit()->isReadOnly()) {
    QAccessibleWidget::setText(t, text);
    return;
  }
  // As typed: the edit's length and checks apply.
  Edit()->selectAll();
  // Replaces the selection just made, so the whole old text gives way in one insertion.
  Edit()->insert(text);
}

void AccessibleLineEdit::selection(int selectionIndex, int* startOffset, int* endOffset) const {
  *startOffset = *endOffset = 0;
  if (selectionIndex != 0 || !Edit()->hasSelectedText()) return;
  *startOffset = Edit()->selectionStart();
  *endOffset = Edit()->selectionEnd();
}

int AccessibleLineEdit::selectionCount() const { return Edit()->hasSelectedText() ? 1 : 0; }

// QLineEdit holds a single selection, so adding one replaces whatever was selected.
void AccessibleLineEdit::addSelection(int startOffset, int endOffset) {
  setSelection(0, startOffset, endOffset);
}

void AccessibleLineEdit::removeSelection(int selectionIndex) {
  if (selectionIndex == 0) Edit()->deselect();
}

void AccessibleLineEdit::setSelection(int selectionIndex, int startOffset, int endOffset) {
  // Offsets 2 and 5 select three characters, 2 to 4.
  if (selectionIndex == 0) Edit()->setSelection(startOffset, endOffset - startOffset);
}

int AccessibleLineEdit::cursorPosition() const { return Edit()->cursorPosition(); }

void AccessibleLineEdit::setCursorPosition(int position) { Edit()->setCursorPosition(position); }

QRect AccessibleLineEdit::characterRect(int offset) const {
  return DrawnCharacter(Edit(), ToldText(), offset);
}

int AccessibleLineEdit::offsetAtPoint(const QPoint& point) const {
  return DrawnOffsetAt(Edit(), point);
}

// The end is visited first and the start last, so the start is in view even when the range is
// wider than the edit. The real caret stays at startIndex.
void AccessibleLineEdit::scrollToSubstring(int startIndex, int endIndex) {
  Edit()->setCursorPosition(endIndex);
  Edit()->setCursorPosition(startIndex);
}

void AccessibleLineEdit::deleteText(int startOffset, int endOffset) {
  Edit()->setSelection(startOffset, endOffset - startOffset);
  Edit()->del();
}

void AccessibleLineEdit::insertText(int offset, const QString& text) {
  // Moving the caret also drops any selection, which the insertion would otherwise overwrite.
  Edit()->setCursorPosition(offset);
  Edit()->insert(text);
}

// Inserting over a selection replaces it: 2, 5 and "x" turn "abcdef" into "abxf".
void AccessibleLineEdit::replaceText(int startOffset, int endOffset, const QString& text) {
  Edit()->setSelection(startOffset, endOffset - startOffset);
  Edit()->insert(text);
}

}  // namespace ventrel::ui
