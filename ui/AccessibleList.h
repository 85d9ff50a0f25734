#pragma once

#include <QAccessibleWidget>

class QComboBox;

namespace ventrel::ui {

// A drop-down list named after its label on every system. Qt's own list takes the current entry
// as its name on Linux, so a screen reader there heard "900 Hz" where the label says "Tonalidade
// CW"; here the entry is the value. Otherwise it behaves as Qt's: the popup list is its child and
// an action opens or closes it.
class AccessibleList : public QAccessibleWidget {
 public:
  explicit AccessibleList(QComboBox* list);

  QString text(QAccessible::Text t) const override;
  QAccessible::State state() const override;
  int childCount() const override;
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QAccessibleInterface* childAt(int x, int y) const override;
  QAccessibleInterface* focusChild() const override;
  QStringList actionNames() const override;
  QString localizedActionDescription(const QString& action) const override;
  void doAction(const QString& action) override;
  QStringList keyBindingsForAction(const QString& action) const override;

 private:
  QComboBox* List() const;
};

}  // namespace ventrel::ui
