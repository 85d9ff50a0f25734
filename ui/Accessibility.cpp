#include "ui/Accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>

#include "ui/AccessibleGroup.h"
#include "ui/AccessibleLineEdit.h"
#include "ui/AccessibleList.h"
#include "ui/AccessibleSpinButton.h"
#include "ui/MainWindow.h"
#include "ui/UpDown.h"
#include "ui/WebLink.h"

namespace ventrel::ui {
namespace {

// Chosen by class name alone: an interface is made once per object, perhaps while the form is
// still being set up, so it must not depend on properties set later.
QAccessibleInterface* ControlFactory(const QString& className, QObject* object) {
  if (className == QLatin1String(UpDownEdit::staticMetaObject.className())) {
    return new AccessibleSpinEdit(static_cast<UpDownEdit*>(object));
  }
  if (className == QLatin1String(UpDown::staticMetaObject.className()))
    return new AccessibleUpDown(static_cast<UpDown*>(object));
  if (className == QLatin1String(WebLink::staticMetaObject.className())) {
    return new AccessibleWebLink(static_cast<WebLink*>(object));
  }
  if (className == QLatin1String("QLineEdit")) {
    return new AccessibleLineEdit(static_cast<QLineEdit*>(object));
  }
  if (className == QLatin1String("QComboBox")) {
    return new AccessibleList(static_cast<QComboBox*>(object));
  }
  if (className == QLatin1String(MainWindow::staticMetaObject.className())) {
    // A plain widget as the main window would be a mere client area: it is the window.
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
  }
  if (className == QLatin1String("QGroupBox")) {
    // A checkable box is a check box to assistive technology: Qt's own interface knows that.
    auto* box = static_cast<QGroupBox*>(object);
    if (!box->isCheckable()) return new AccessibleGroup(box);
  }
  return nullptr;
}

}  // namespace

void InstallAccessibleControls() { QAccessible::installFactory(&ControlFactory); }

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
