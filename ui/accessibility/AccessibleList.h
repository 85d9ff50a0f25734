#pragma once

#include <QAccessibleWidget>

#include "ui/accessibility/ReadOnlyText.h"

class QComboBox;

namespace ventrel::ui {

// A drop-down list named after its label on every system, its current entry as its value and as
// its text. Qt's own list takes the entry as its name on Linux, so a screen reader there heard
// "900 Hz" where the label says "Tonalidade CW"; Orca reads a list's entry from its text when the
// list offers no selection, as Qt 6.4's bridge does not. Otherwise it behaves as Qt's: the popup
// list is its child and an action opens or closes it.
class AccessibleList : public QAccessibleWidget, public ReadOnlyText {
 public:
  explicit AccessibleList(QComboBox* list);

  void* interface_cast(QAccessible::InterfaceType type) override;
  QString text(QAccessible::Text t) const override;
  QAccessible::State state() const override;
  int childCount() const override;
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QAccessibleInterface* childAt(int x, int y) const override;
  QAccessibleInterface* focusChild() const override;
  QStringList actionNames() const override;
  QString localizedActionDescription(const QString& action) const override;
  void doAction(const QString& action) override;
  QStringList keyBindingsForAction(const QString& action) const override;

  // The entry as one read-only line, selected as a whole, the caret after it.
  void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
  int selectionCount() const override;
  int cursorPosition() const override;
  QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                       int* endOffset) const override;
  QRect characterRect(int offset) const override;
  int offsetAtPoint(const QPoint& point) const override;

 protected:
  // The current entry, or what an editable list's line holds.
  QString ToldText() const override;

 private:
  QComboBox* List() const;
};

}  // namespace ventrel::ui
