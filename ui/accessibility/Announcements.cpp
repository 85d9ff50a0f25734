#include "ui/accessibility/Announcements.h"

#include <QAccessible>
#include <QComboBox>
#include <QMenu>
#include <QTimer>

namespace ventrel::ui {

void AnnounceEntryChanges(QComboBox* list) {
  QObject::connect(list, &QComboBox::currentTextChanged, list, [list](const QString& entry) {
    // Told as an insertion of the whole entry, selected, which a screen reader says whatever key
    // made it (Up and Down, Home and End, a letter); the old entry's removal is left untold, or
    // it would be said as "selection deleted".
    QAccessibleTextInsertEvent inserted(list, 0, entry);
    QAccessible::updateAccessibility(&inserted);
  });
}

void TellFocusAfterMenu(QMenu* menu) {
  QObject::connect(menu, &QMenu::aboutToHide, menu, [menu] {
    // The chosen item runs after the menu hides; the focus is told after both.
    QTimer::singleShot(0, menu, [menu] {
      // The window's own focus: the application's may still be nobody's while the window is
      // being activated again.
      QWidget* window = menu->parentWidget() ? menu->parentWidget()->window() : nullptr;
      if (QWidget* focused = window ? window->focusWidget() : nullptr) {
        QAccessibleEvent focus(focused, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
      }
    });
  });
}

}  // namespace ventrel::ui
