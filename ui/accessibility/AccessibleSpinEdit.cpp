#include "ui/accessibility/AccessibleSpinEdit.h"

#include "ui/UpDown.h"
#include "ui/accessibility/DrawnText.h"

namespace ventrel::ui {
namespace {

// The up-down bound to `edit` among its siblings, if any.
UpDown* BoundUpDown(const QWidget* edit) {
  if (!edit || !edit->parentWidget()) return nullptr;
  for (UpDown* upDown : edit->parentWidget()->findChildren<UpDown*>(Qt::FindDirectChildrenOnly)) {
    if (upDown->associate() == edit) return upDown;
  }
  return nullptr;
}

}  // namespace

AccessibleSpinEdit::AccessibleSpinEdit(UpDownEdit* edit) : AccessibleSpinPart(edit) {}

UpDownEdit* AccessibleSpinEdit::Edit() const { return static_cast<UpDownEdit*>(widget()); }

UpDown* AccessibleSpinEdit::Target() const { return BoundUpDown(widget()); }

QString AccessibleSpinEdit::ToldText() const { return SpokenValue(Edit()); }

void* AccessibleSpinEdit::interface_cast(QAccessible::InterfaceType type) {
  if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
  return AccessibleSpinPart::interface_cast(type);
}

QAccessible::State AccessibleSpinEdit::state() const {
  QAccessible::State state = AccessibleSpinPart::state();
  // The edit takes no typing, as in the design: only the arrows and Up/Down change the value.
  state.readOnly = true;
  state.editable = false;
  return state;
}

QString AccessibleSpinEdit::text(QAccessible::Text t) const {
  if (t == QAccessible::Value) return SpokenValue(Edit());
  if (t == QAccessible::Description) {
    // Its own stop in the tab order says why typing does nothing there.
    const QString range = Edit()->accessibleDescription();
    const QString readOnly = QStringLiteral("somente leitura, mude com as setas");
    return range.isEmpty() ? readOnly : range + QStringLiteral("; ") + readOnly;
  }
  return AccessibleSpinPart::text(t);
}

int AccessibleSpinEdit::childCount() const { return Target() ? 1 : 0; }

QAccessibleInterface* AccessibleSpinEdit::child(int index) const {
  UpDown* upDown = Target();
  return index == 0 && upDown ? QAccessible::queryAccessibleInterface(upDown) : nullptr;
}

int AccessibleSpinEdit::indexOfChild(const QAccessibleInterface* child) const {
  UpDown* upDown = Target();
  return child && upDown && child->object() == upDown ? 0 : -1;
}

QAccessibleInterface* AccessibleSpinEdit::childAt(int x, int y) const {
  QAccessibleInterface* upDown = child(0);
  return upDown && upDown->rect().contains(x, y) ? upDown : nullptr;
}

// The edit selects its text when tabbed into, as edits do; told to a screen reader, that selection
// is chatter ("selected", "Text unselected") about a value nobody can type over.
void AccessibleSpinEdit::selection(int, int* startOffset, int* endOffset) const {
  *startOffset = *endOffset = 0;
}

int AccessibleSpinEdit::selectionCount() const { return 0; }

int AccessibleSpinEdit::cursorPosition() const { return 0; }

// The number is drawn in the edit, the unit in the label beside it: flat review finds the number
// on its row.
QRect AccessibleSpinEdit::characterRect(int offset) const {
  return DrawnCharacter(Edit(), Edit()->text(), offset);
}

int AccessibleSpinEdit::offsetAtPoint(const QPoint& point) const {
  return DrawnOffsetAt(Edit(), point);
}

}  // namespace ventrel::ui
