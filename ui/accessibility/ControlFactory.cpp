#include "ui/accessibility/ControlFactory.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>

#include "ui/TopLevelWindow.h"
#include "ui/UpDown.h"
#include "ui/WebLink.h"
#include "ui/accessibility/AccessibleGroup.h"
#include "ui/accessibility/AccessibleLineEdit.h"
#include "ui/accessibility/AccessibleList.h"
#include "ui/accessibility/AccessibleNote.h"
#include "ui/accessibility/AccessibleSpinEdit.h"
#include "ui/accessibility/AccessibleUpDown.h"
#include "ui/accessibility/AccessibleWebLink.h"
#include "ui/accessibility/AccessibleWindow.h"
#include "ui/accessibility/SpokenNote.h"

namespace ventrel::ui {
namespace {

bool Is(const QString& className, const QMetaObject& type) {
  return className == QLatin1String(type.className());
}

// Chosen by class name alone: an interface is made once per object, perhaps while the form is
// still being set up, so it must not depend on properties set later. Qt asks again with each base
// class's name until a factory answers.
QAccessibleInterface* ControlFactory(const QString& className, QObject* object) {
  if (Is(className, UpDownEdit::staticMetaObject)) {
    return new AccessibleSpinEdit(static_cast<UpDownEdit*>(object));
  }
  if (Is(className, UpDown::staticMetaObject)) {
    return new AccessibleUpDown(static_cast<UpDown*>(object));
  }
  if (Is(className, NoteBoard::staticMetaObject)) {
    return new AccessibleNote(static_cast<NoteBoard*>(object));
  }
  if (Is(className, WebLink::staticMetaObject)) {
    return new AccessibleWebLink(static_cast<WebLink*>(object));
  }
  if (className == QLatin1String("QLineEdit")) {
    return new AccessibleLineEdit(static_cast<QLineEdit*>(object));
  }
  if (className == QLatin1String("QComboBox")) {
    return new AccessibleList(static_cast<QComboBox*>(object));
  }
  if (Is(className, TopLevelWindow::staticMetaObject)) {
    // A plain widget as the main window would be a mere client area: it is the window.
    return new AccessibleWindow(static_cast<TopLevelWindow*>(object));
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

}  // namespace ventrel::ui
