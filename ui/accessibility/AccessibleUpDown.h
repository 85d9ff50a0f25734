#pragma once

#include "ui/accessibility/AccessibleSpinPart.h"

namespace ventrel::ui {

// The up-down inside the spin button: it takes the focus in the tab order, so it answers with the
// pair's name and value, and the pair's description marked as the arrows; its two arrows are
// named buttons.
class AccessibleUpDown : public AccessibleSpinPart {
 public:
  explicit AccessibleUpDown(UpDown* upDown);

  void* interface_cast(QAccessible::InterfaceType type) override;
  QAccessibleInterface* parent() const override;
  QString text(QAccessible::Text t) const override;

 protected:
  UpDown* Target() const override;
};

}  // namespace ventrel::ui
