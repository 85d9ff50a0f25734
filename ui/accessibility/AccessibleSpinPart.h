#pragma once

#include <QAccessibleWidget>

class QLineEdit;

namespace ventrel::ui {

class UpDown;

// Either stop of a spin button, the bound edit or its up-down. The value of both is the position
// of the up-down: what the edit shows, the limits and a step of one; setting it from assistive
// technology keeps to the limits. Both step it by their increase and decrease actions.
class AccessibleSpinPart : public QAccessibleWidget, public QAccessibleValueInterface {
 public:
  explicit AccessibleSpinPart(QWidget* part);

  void* interface_cast(QAccessible::InterfaceType type) override;
  QStringList actionNames() const override;
  void doAction(const QString& action) override;

  QVariant currentValue() const override;
  void setCurrentValue(const QVariant& value) override;
  QVariant maximumValue() const override;
  QVariant minimumValue() const override;
  QVariant minimumStepSize() const override;

 protected:
  // The up-down whose position is the value; none for an edit not bound yet.
  virtual UpDown* Target() const = 0;
};

// The value as said: the edit's text and the unit after it ("11 minutos", "1 minuto"), or what
// the number means ("sem limite").
QString SpokenValue(const QLineEdit* edit);

}  // namespace ventrel::ui
