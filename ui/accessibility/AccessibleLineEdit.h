#pragma once

#include <QAccessibleWidget>

#include "ui/accessibility/OneRunText.h"

class QLineEdit;

namespace ventrel::ui {

// A plain one-line edit as Qt's own interface gives it, but with its text as one run of
// attributes (see OneRunText).
class AccessibleLineEdit : public QAccessibleWidget,
                           public OneRunText,
                           public QAccessibleEditableTextInterface {
 public:
  explicit AccessibleLineEdit(QLineEdit* edit);

  void* interface_cast(QAccessible::InterfaceType type) override;
  QAccessible::State state() const override;
  QString text(QAccessible::Text t) const override;
  void setText(QAccessible::Text t, const QString& text) override;

  void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
  int selectionCount() const override;
  void addSelection(int startOffset, int endOffset) override;
  void removeSelection(int selectionIndex) override;
  void setSelection(int selectionIndex, int startOffset, int endOffset) override;
  int cursorPosition() const override;
  void setCursorPosition(int position) override;
  QRect characterRect(int offset) const override;
  int offsetAtPoint(const QPoint& point) const override;
  void scrollToSubstring(int startIndex, int endIndex) override;

  void deleteText(int startOffset, int endOffset) override;
  void insertText(int offset, const QString& text) override;
  void replaceText(int startOffset, int endOffset, const QString& text) override;

 protected:
  // The text as it is shown: a password's characters are not told.
  QString ToldText() const override;

 private:
  QLineEdit* Edit() const;
};

}  // namespace ventrel::ui
