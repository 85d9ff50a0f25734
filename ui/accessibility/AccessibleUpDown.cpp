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
    // Its own text when the form gives one, else the pair's (never the group box's title).
    const QString own =
        t == QAccessible::Name ? widget()->accessibleName() : widget()->accessibleDescription();
    if (!own.isEmpty()) return own;
    // The pair's very name: a screen reader entering the arrows from another control then takes
    // the spin button around them for a mere container of its one child and does not say the
    // value a second time as their context (Orca does so for a container whose one child has
    // its name). The description says these are the arrows, so this stop still sounds unlike
    // the edit's.
    if (t == QAccessible::Name) {
      QAccessibleInterface* pair = QAccessible::queryAccessibleInterface(edit);
      return pair ? pair->text(t) : QString();
    }
    const QString range = edit->accessibleDescription();
    const QString arrows = QStringLiteral("setas");
    return range.isEmpty() ? arrows : arrows + QStringLiteral("; ") + range;
  }
  return AccessibleSpinPart::text(t);
}

}  // namespace ventrel::ui
