#include "ui/accessibility/SpokenNote.h"

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace ventrel::ui {
namespace {

constexpr char kNote[] = "ventrelSpokenNote";
constexpr char kRestorer[] = "ventrelNoteRestorer";

void TellDescription(QWidget* control) {
  QAccessibleEvent changed(control, QAccessible::DescriptionChanged);
  QAccessible::updateAccessibility(&changed);
}

// Drops the note when the focus leaves, and tells the own description once the next control's
// focus has been told.
class NoteRestorer : public QObject {
 public:
  explicit NoteRestorer(QWidget* control) : QObject(control), control_(control) {
    setObjectName(QLatin1String(kRestorer));
    control->installEventFilter(this);
  }

  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::FocusOut && control_->property(kNote).isValid()) {
      control_->setProperty(kNote, QVariant());
      QTimer::singleShot(0, control_, [control = control_] { TellDescription(control); });
    }
    return false;
  }

 private:
  QWidget* control_;
};

}  // namespace

void TellRefusal(QWidget* control, const QString& note) {
  QApplication::beep();
  if (!control) return;
  if (!control->findChild<QObject*>(QLatin1String(kRestorer), Qt::FindDirectChildrenOnly)) {
    new NoteRestorer(control);
  }
  control->setProperty(kNote, note);
  TellDescription(control);
}

QString DescriptionOf(const QWidget* control, const QString& own) {
  const QVariant note = control->property(kNote);
  return note.isValid() ? note.toString() : own;
}

}  // namespace ventrel::ui
