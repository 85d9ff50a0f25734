#include "ui/accessibility/AccessibleUpDown.h"

#include <QLineEdit>

#include "ui/UpDown.h"

namespace ventrel::ui {

AccessibleUpDown::AccessibleUpDown(UpDown* upDown) : AccessibleSpinPart(upDown) {}

UpDown* AccessibleUpDown::Target() const { return static_cast<UpDown*>(widget()); }

void* AccessibleUpDown::interface_cast(QAccessible::InterfaceType type) {
  if (type == QAccessible::TextInterface) {
    // The pair's text, so the arrows' value is said with its unit too.
    QLineEdit* edit = Target()->associate();
    QAccessibleInterface* pair = edit ? QAccessible::queryAccessibleInterface(edit) : nullptr;
    if (pair) return pair->interface_cast(type);
  }
  return AccessibleSpinPart::interface_cast(type);
}

QAccessibleInterface* AccessibleUpDown::parent() const {
  if (QLineEdit* edit = Target()->associate()) return QAccessible::queryAccessibleInterface(edit);
  return AccessibleSpinPart::parent();
}

QString AccessibleUpDown::text(QAccessible::Text t) const {
  QLineEdit* edit = Target()->associate();
  if (t == QAccessible::Value) {
    return edit ? SpokenValue(edit) : UpDown::NumberText(Target()->storedPosition());
  }
  if (edit && (t == QAccessible::Name || t == QAccessible::Description)) {
    // Its own text when the form gives one, else the pair's (never the group box's title); the
    // name says it is the arrows, so its tab stop does not sound like the edit's.
    const QString own =
        t == QAccessible::Name ? widget()->accessibleName() : widget()->accessibleDescription();
    if (!own.isEmpty()) return own;
    if (t == QAccessible::Description) return edit->accessibleDescription();
    QAccessibleInterface* pair = QAccessible::queryAccessibleInterface(edit);
    return pair ? pair->text(t) + QStringLiteral(" (setas)") : QString();
  }
  return AccessibleSpinPart::text(t);
}

}  // namespace ventrel::ui
