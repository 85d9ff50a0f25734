#pragma once

#include "ui/accessibility/AccessibleSpinPart.h"
#include "ui/accessibility/ReadOnlyText.h"

namespace ventrel::ui {

class UpDownEdit;

// A bound edit and its up-down read as one spin button: the edit carries the name and the
// description set in the form, the up-down's value, and the shown text with its unit as its
// value and text; the up-down is its one child. The edit is read only, as it says.
class AccessibleSpinEdit : public AccessibleSpinPart, public ReadOnlyText {
 public:
  explicit AccessibleSpinEdit(UpDownEdit* edit);

  void* interface_cast(QAccessible::InterfaceType type) override;
  QAccessible::State state() const override;
  QString text(QAccessible::Text t) const override;
  int childCount() const override;
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QAccessibleInterface* childAt(int x, int y) const override;

  // The value as said, with no selection and the caret at its start.
  void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
  int selectionCount() const override;
  int cursorPosition() const override;
  QRect characterRect(int offset) const override;
  int offsetAtPoint(const QPoint& point) const override;

 protected:
  UpDown* Target() const override;
  QString ToldText() const override;

 private:
  UpDownEdit* Edit() const;
};

}  // namespace ventrel::ui
