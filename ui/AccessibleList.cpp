#include "ui/AccessibleList.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>

namespace ventrel::ui {

AccessibleList::AccessibleList(QComboBox* list) : QAccessibleWidget(list, QAccessible::ComboBox) {}

QComboBox* AccessibleList::List() const { return static_cast<QComboBox*>(widget()); }

QString AccessibleList::text(QAccessible::Text t) const {
  const QString current = List()->isEditable() ? List()->lineEdit()->text() : List()->currentText();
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

}  // namespace ventrel::ui
