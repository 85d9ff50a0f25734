/*
 * Tells a WebLink as a link and turns the press action into its activated signal, so whatever is
 * connected to that signal answers both.
 */
#include "ui/accessibility/AccessibleWebLink.h"

#include "ui/WebLink.h"

namespace ventrel::ui {

AccessibleWebLink::AccessibleWebLink(WebLink* link) : QAccessibleWidget(link, QAccessible::Link) {}

QString AccessibleWebLink::text(QAccessible::Text t) const {
  // A name set on the widget wins over the shown text.
  if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
    return static_cast<WebLink*>(widget())->text();
  }
  return QAccessibleWidget::text(t);
}

QAccessible::State AccessibleWebLink::state() const {
  QAccessible::State state = QAccessibleWidget::state();
  state.linked = true;
  return state;
}

QStringList AccessibleWebLink::actionNames() const {
  // Replaces the base class's list, so press is the one action offered.
  return {QAccessibleActionInterface::pressAction()};
}

void AccessibleWebLink::doAction(const QString& action) {
  if (action == QAccessibleActionInterface::pressAction())
    emit static_cast<WebLink*>(widget())->activated();
}

}  // namespace ventrel::ui
