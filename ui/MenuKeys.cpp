#include "ui/MenuKeys.h"

#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QTimer>

namespace ventrel::ui {
namespace {

void TellCurrentItem(QMenu* menu) {
  QAction* current = menu->activeAction();
  if (!menu->isVisible() || !current) return;
  // A screen reader says nothing for a focus on the object it is already on: the item is told
  // as a new object, which Qt makes again for the event below.
  if (QAccessibleInterface* told = QAccessible::queryAccessibleInterface(current)) {
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(told));
  }
  QAccessibleEvent focus(menu, QAccessible::Focus);
  focus.setChild(static_cast<int>(menu->actions().indexOf(current)));
  QAccessible::updateAccessibility(&focus);
}

class ShiftF10 : public QObject {
 public:
  explicit ShiftF10(QWidget* control) : QObject(control), control_(control) {
    control->installEventFilter(this);
  }

  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    if (key->key() != Qt::Key_F10 || key->modifiers() != Qt::ShiftModifier) return false;
    const QPoint centre = control_->rect().center();
    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, centre, control_->mapToGlobal(centre));
    QApplication::sendEvent(control_, &menuKey);
    return true;
  }

 private:
  QWidget* control_;
};

class ItemTeller : public QObject {
 public:
  explicit ItemTeller(QMenu* menu) : QObject(menu), menu_(menu) { menu->installEventFilter(this); }

  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<const QKeyEvent*>(event)->key();
      if (key == Qt::Key_Up || key == Qt::Key_Down) {
        // Told after the menu has moved, and only when it stayed: a move is told by Qt.
        QTimer::singleShot(0, menu_, [menu = menu_, before = QPointer(menu_->activeAction())] {
          if (menu->activeAction() == before) TellCurrentItem(menu);
        });
      }
    }
    return false;
  }

 private:
  QMenu* menu_;
};

}  // namespace

void OpenContextMenuWithShiftF10(QWidget* control) { new ShiftF10(control); }

void KeepMenuItemTold(QMenu* menu) { new ItemTeller(menu); }

}  // namespace ventrel::ui
