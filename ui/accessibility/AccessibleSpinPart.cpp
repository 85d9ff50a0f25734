/*
 * Maps the value interface and the step actions onto the up-down that Target returns. Subclasses
 * supply Target, which is asked at each call and may give null: values are then invalid variants,
 * and steps and settings do nothing.
 */
#include "ui/accessibility/AccessibleSpinPart.h"

#include <QLineEdit>
#include <algorithm>
#include <cmath>

#include "ui/UpDown.h"

namespace ventrel::ui {
namespace {

QStringList StepActions() {
  return {QAccessibleActionInterface::increaseAction(),
          QAccessibleActionInterface::decreaseAction()};
}

}  // namespace

// Only an UpDownEdit has a spoken form; another line edit is told by its plain text.
QString SpokenValue(const QLineEdit* edit) {
  const auto* bound = qobject_cast<const UpDownEdit*>(edit);
  return bound ? bound->spokenText() : edit->text();
}

AccessibleSpinPart::AccessibleSpinPart(QWidget* part)
    : QAccessibleWidget(part, QAccessible::SpinBox) {}

void* AccessibleSpinPart::interface_cast(QAccessible::InterfaceType type) {
  if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
  return QAccessibleWidget::interface_cast(type);
}

QStringList AccessibleSpinPart::actionNames() const {
  // Keeps Qt's own actions beside the two steps; doAction sends those back to the base class.
  return QAccessibleWidget::actionNames() + StepActions();
}

void AccessibleSpinPart::doAction(const QString& action) {
  if (!StepActions().contains(action)) {
    QAccessibleWidget::doAction(action);
    return;
  }
  UpDown* upDown = Target();
  if (!upDown) return;
  upDown->step(action == QAccessibleActionInterface::increaseAction() ? +1 : -1);
}

QVariant AccessibleSpinPart::currentValue() const {
  UpDown* upDown = Target();
  return upDown ? QVariant(upDown->storedPosition()) : QVariant();
}

void AccessibleSpinPart::setCurrentValue(const QVariant& value) {
  UpDown* upDown = Target();
  bool ok = false;
  const double wanted = value.toDouble(&ok);
  if (!upDown || !ok) return;
  // Rounds and clamps while still a double, so a huge request cannot overflow the int. With limits
  // 0 to 30, 12.6 sets 13 and 99 sets 30.
  upDown->setPosition(static_cast<int>(
      std::clamp<double>(std::round(wanted), upDown->minimum(), upDown->maximum())));
}

QVariant AccessibleSpinPart::maximumValue() const {
  UpDown* upDown = Target();
  return upDown ? QVariant(upDown->maximum()) : QVariant();
}

QVariant AccessibleSpinPart::minimumValue() const {
  UpDown* upDown = Target();
  return upDown ? QVariant(upDown->minimum()) : QVariant();
}

QVariant AccessibleSpinPart::minimumStepSize() const { return 1; }

}  // namespace ventrel::ui
