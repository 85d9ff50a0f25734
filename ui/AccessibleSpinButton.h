#pragma once

#include <QAccessibleWidget>

class QLineEdit;

namespace ventrel::ui {

class UpDown;
class UpDownEdit;

// The value of a spin button is the position of its up-down: what the edit shows, the limits
// and a step of one. Setting it from assistive technology keeps to the limits.
class UpDownValue : public QAccessibleValueInterface {
 public:
  QVariant currentValue() const override;
  void setCurrentValue(const QVariant& value) override;
  QVariant maximumValue() const override;
  QVariant minimumValue() const override;
  QVariant minimumStepSize() const override;

 protected:
  virtual UpDown* Target() const = 0;
};

// A bound edit and its up-down read as one spin button: the edit carries the name and the
// description set in the form, the up-down's value, and the shown text with its unit as its
// value and text; the up-down is its one child. The edit is read only, as it says.
class AccessibleSpinEdit : public QAccessibleWidget,
                           public UpDownValue,
                           public QAccessibleTextInterface {
 public:
  explicit AccessibleSpinEdit(UpDownEdit* edit);

  void* interface_cast(QAccessible::InterfaceType type) override;
  QAccessible::State state() const override;
  QString text(QAccessible::Text t) const override;
  int childCount() const override;
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QAccessibleInterface* childAt(int x, int y) const override;
  QStringList actionNames() const override;
  void doAction(const QString& action) override;

  // The value as said, read only.
  void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
  int selectionCount() const override;
  void addSelection(int startOffset, int endOffset) override;
  void removeSelection(int selectionIndex) override;
  void setSelection(int selectionIndex, int startOffset, int endOffset) override;
  int cursorPosition() const override;
  void setCursorPosition(int position) override;
  QString text(int startOffset, int endOffset) const override;
  int characterCount() const override;
  QRect characterRect(int offset) const override;
  int offsetAtPoint(const QPoint& point) const override;
  void scrollToSubstring(int startIndex, int endIndex) override;
  QString attributes(int offset, int* startOffset, int* endOffset) const override;

 protected:
  UpDown* Target() const override;

 private:
  UpDownEdit* Edit() const;
};

// The up-down inside the spin button: it takes the focus in the tab order, so it answers with the
// same description and value, and the pair's name marked as the arrows; its two arrows are named
// buttons.
class AccessibleUpDown : public QAccessibleWidget, public UpDownValue {
 public:
  explicit AccessibleUpDown(UpDown* upDown);

  void* interface_cast(QAccessible::InterfaceType type) override;
  QAccessibleInterface* parent() const override;
  QString text(QAccessible::Text t) const override;
  QStringList actionNames() const override;
  void doAction(const QString& action) override;

 protected:
  UpDown* Target() const override;
};

// The value as said: the edit's text and the unit after it ("11 minutos").
QString SpokenValue(const QLineEdit* edit);

// The up-down bound to `edit` among its siblings, if any.
UpDown* BoundUpDown(const QWidget* edit);

}  // namespace ventrel::ui
