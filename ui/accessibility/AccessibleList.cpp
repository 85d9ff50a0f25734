#include "ui/accessibility/AccessibleList.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionComboBox>

namespace ventrel::ui {
AccessibleList::AccessibleList(QComboBox* list) : QAccessibleWidget(list, QAccessible::ComboBox) {}

QComboBox* AccessibleList::List() const { return static_cast<QComboBox*>(widget()); }

QString AccessibleList::ToldText() const {
  return List()->isEditable() ? List()->lineEdit()->text() : List()->currentText();
}

void* AccessibleList::interface_cast(QAccessible::InterfaceType type) {
  // An editable list's text is its line edit, its child.
  if (type == QAccessible::TextInterface && !List()->isEditable()) {
    return static_cast<QAccessibleTextInterface*>(this);
  }
  return QAccessibleWidget::interface_cast(type);
}

QString AccessibleList::text(QAccessible::Text t) const {
  const QString current = ToldText();
  if (t == QAccessible::Value) return current;
  const QString text = QAccessibleWidget::text(t);
  // A list with no label anywhere is still called something.
  if (t == QAccessible::Name && text.isEmpty()) return current;
  return text;
}

QAccessible::State AccessibleList::state() const {
  QAccessible::State state = QAccessibleWidget::state();
  state.expandable = true;
  state.expanded = List()->view()->isVisible();
  return state;
}

int AccessibleList::childCount() const { return List()->isEditable() ? 2 : 1; }

QAccessibleInterface* AccessibleList::child(int index) const {
  if (index == 0) return QAccessible::queryAccessibleInterface(List()->view());
  if (index == 1 && List()->isEditable()) {
    return QAccessible::queryAccessibleInterface(List()->lineEdit());
  }
  return nullptr;
}

int AccessibleList::indexOfChild(const QAccessibleInterface* child) const {
  if (!child) return -1;
  if (child->object() == List()->view()) return 0;
  if (List()->isEditable() && child->object() == List()->lineEdit()) return 1;
  return -1;
}

QAccessibleInterface* AccessibleList::childAt(int x, int y) const {
  if (List()->isEditable() && List()->lineEdit()->rect().contains(x, y)) return child(1);
  return nullptr;
}

QAccessibleInterface* AccessibleList::focusChild() const {
  // An editable list hands the focus to its line edit.
  return List()->isEditable() ? child(1) : nullptr;
}

QStringList AccessibleList::actionNames() const {
  return {QAccessibleActionInterface::showMenuAction(), QAccessibleActionInterface::pressAction()};
}

QString AccessibleList::localizedActionDescription(const QString& action) const {
  if (actionNames().contains(action)) return QComboBox::tr("Open the combo box selection popup");
  return {};
}

void AccessibleList::doAction(const QString& action) {
  if (!actionNames().contains(action)) return;
  if (List()->view()->isVisible()) {
    List()->hidePopup();
  } else {
    List()->showPopup();
  }
}

QStringList AccessibleList::keyBindingsForAction(const QString&) const { return {}; }

// Selected only while the list has the focus: a screen reader gathers the selections of the
// controls around the focused one, and would say a list's entry as the selected text of the
// field that has the focus.
void AccessibleList::selection(int selectionIndex, int* startOffset, int* endOffset) const {
  *startOffset = 0;
  *endOffset = selectionIndex < selectionCount() ? characterCount() : 0;
}

int AccessibleList::selectionCount() const {
  return List()->hasFocus() && !ToldText().isEmpty() ? 1 : 0;
}

int AccessibleList::cursorPosition() const { return characterCount(); }

QString AccessibleList::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                     int* startOffset, int* endOffset) const {
  // The entry is one line, whichever end the caret is at; Qt's own search for a line's end
  // leaves out its last character.
  if (boundaryType == QAccessible::CharBoundary || boundaryType == QAccessible::WordBoundary) {
    return OneRunText::textAtOffset(offset, boundaryType, startOffset, endOffset);
  }
  *startOffset = 0;
  *endOffset = characterCount();
  return ToldText();
}

QRect AccessibleList::characterRect(int offset) const {
  // Where the entry is drawn, so flat review finds it on its line of the window.
  const QString entry = ToldText();
  if (offset < 0 || offset >= entry.size()) return {};
  QStyleOptionComboBox option;
  option.initFrom(List());
  const QRect field = List()->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                      QStyle::SC_ComboBoxEditField, List());
  const QFontMetrics metrics(List()->font());
  const QRect local(field.left() + metrics.horizontalAdvance(entry.left(offset)), field.top(),
                    metrics.horizontalAdvance(entry.at(offset)), field.height());
  return {List()->mapToGlobal(local.topLeft()), local.size()};
}

int AccessibleList::offsetAtPoint(const QPoint& point) const {
  for (int offset = 0; offset < characterCount(); ++offset) {
    if (characterRect(offset).contains(point)) return offset;
  }
  return -1;
}

}  // namespace ventrel::ui
