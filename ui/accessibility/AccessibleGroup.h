#pragma once

#include <QAccessibleWidget>

class QGroupBox;

namespace ventrel::ui {

// A group box named by its title. An up-down bound to an edit is not one of its children: it is
// a part of the edit's spin button (AccessibleSpinEdit.h), so each pair reads as one.
class AccessibleGroup : public QAccessibleWidget {
 public:
  explicit AccessibleGroup(QGroupBox* box);

  QString text(QAccessible::Text t) const override;
  int childCount() const override;
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
      QAccessible::Relation match = QAccessible::AllRelations) const override;

 private:
  QList<QWidget*> Children() const;
};

}  // namespace ventrel::ui
