/*
 * Presents a group box's direct child widgets as its accessible children, leaving some out.
 * Counting, indexing and relations go through one filtered list, rebuilt at each call, so an index
 * holds only until the box's children change.
 */
#include "ui/accessibility/AccessibleGroup.h"

#include <QGroupBox>
#include <QMenu>

#include "ui/UpDown.h"

namespace ventrel::ui {

AccessibleGroup::AccessibleGroup(QGroupBox* box) : QAccessibleWidget(box, QAccessible::Grouping) {}

QList<QWidget*> AccessibleGroup::Children() const {
  QList<QWidget*> children;
  for (QWidget* child : widget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (child->isWindow() || qobject_cast<QMenu*>(child)) continue;
    const auto* upDown = qobject_cast<UpDown*>(child);
    // Its own interface reports the edit as parent, so listing it here too would give it two
    // places in the tree.
    if (upDown && upDown->associate()) continue;
    children << child;
  }
  return children;
}

QString AccessibleGroup::text(QAccessible::Text t) const {
  if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
    QString title = static_cast<QGroupBox*>(widget())->title();
    // Drops the mnemonic mark: "&Audio" is told as "Audio".
    title.remove(QLatin1Char('&'));
    return title.trimmed();
  }
  return QAccessibleWidget::text(t);
}

int AccessibleGroup::childCount() const { return static_cast<int>(Children().size()); }

QAccessibleInterface* AccessibleGroup::child(int index) const {
  const QList<QWidget*> children = Children();
  if (index < 0 || index >= children.size()) return nullptr;
  return QAccessible::queryAccessibleInterface(children.at(index));
}

int AccessibleGroup::indexOfChild(const QAccessibleInterface* child) const {
  if (!child) return -1;
  // An object that is no widget casts to null, which the list never holds, so it yields -1, as
  // does a child left out by the filter.
  return static_cast<int>(Children().indexOf(qobject_cast<QWidget*>(child->object())));
}

QList<QPair<QAccessibleInterface*, QAccessible::Relation>> AccessibleGroup::relations(
    QAccessible::Relation match) const {
  auto related = QAccessibleWidget::relations(match);
  // The title labels every control in the box.
  if (match & QAccessible::Labelled) {
    for (QWidget* child : Children()) {
      if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(child)) {
        related.append({iface, QAccessible::Labelled});
      }
    }
  }
  return related;
}

}  // namespace ventrel::ui
