/*
 * Shows an edit and the up-down bound to it to assistive technology as one spin button. Both
 * accessible objects reach the up-down through Target(), and the value interface they share reads
 * and sets its position that way. The edit has to look it up among its siblings, so its answers
 * cover the case of none being bound, while the up-down is its own target. The edit's value, its
 * text ranges and its length all come from SpokenValue, which keeps them in agreement. The up-down
 * names the edit as its parent and borrows its text interface.
 */
#include "ui/AccessibleSpinButton.h"

#include <QLineEdit>
#include <algorithm>
#include <cmath>

#include "ui/UpDown.h"

namespace ventrel::ui {
namespace {

// Any other action name falls through both tests and changes nothing.
void Step(UpDown* upDown, const QString& action) {
  if (!upDown) return;
  if (action == QAccessibleActionInterface::increaseAction()) upDown->step(+1);
  if (action == QAccessibleActionInterface::decreaseAction()) upDown->step(-1);
}

QStringList StepActions() {
  return {QAccessibleActionInterface::increaseAction(),
          QAccessibleActionInterface::decreaseAction()};
}

}  // namespace

// The cast gives null for an edit that is not an UpDownEdit, which then reads as its bare text, as
// does one with an empty unit. The edit itself must not be null, since that fallback reads it.
QString SpokenValue(const QLineEdit* edit) {
  const auto* bound = qobject_cast<const UpDownEdit*>(edit);
  if (!bound || bound->unit().isEmpty()) return edit->text();
  return edit->text() + QLatin1Char(' ') + bound->unit();
}

// Looks through direct children of the parent only, so an up-down nested in a container beside the
// edit is not found. Nothing is cached: each call sees the binding as it is then.
UpDown* BoundUpDown(const QWidget* edit) {
  if (!edit || !edit->parentWidget()) return nullptr;
  for (UpDown* upDown : edit->parentWidget()->findChildren<UpDown*>(Qt::FindDirectChildrenOnly)) {
    if (upDown->associate() == edit) return upDown;
  }
  return nullptr;
}

// An invalid QVariant, not 0, stands for no bound up-down, since 0 could be a real position.
QVariant UpDownValue::currentValue() const {
  UpDown* upDown = Target();
  return upDown ? QVariant(upDown->storedPosition()) : QVariant();
}

void UpDownValue::setCurrentValue(const QVariant& value) {
  UpDown* upDown = Target();
  bool ok = false;
  const double wanted = value.toDouble(&ok);
  if (!upDown || !ok) return;
  // Clamped while still a double, so a huge number cannot overflow the conversion to int. With
  // limits 5 and 60, 7.6 sets 8 and 1e12 sets 60.
  upDown->setPosition(static_cast<int>(
      std::clamp<double>(std::round(wanted), upDown->minimum(), upDown->maximum())));
}

QVariant UpDownValue::maximumValue() const {
  UpDown* upDown = Target();
  return upDown ? QVariant(upDown->maximum()) : QVariant();
}

QVariant UpDownValue::minimumValue() const {
  UpDown* upDown = Target();
  return upDown ? QVariant(upDown->minimum()) : QVariant();
}

QVariant UpDownValue::minimumStepSize() const { return 1; }

AccessibleSpinEdit::AccessibleSpinEdit(UpDownEdit* edit)
    : QAccessibleWidget(edit, QAccessible::SpinBox) {}

// The unchecked cast rests on the constructor, which accepts nothing but an UpDownEdit.
UpDownEdit* AccessibleSpinEdit::Edit() const { return static_cast<UpDownEdit*>(widget()); }

UpDown* AccessibleSpinEdit::Target() const { return BoundUpDown(widget()); }

// Each cast picks out the matching base part of this object. A plain this would reach the caller
// as the wrong address, because the void pointer drops the type.
void* AccessibleSpinEdit::interface_cast(QAccessible::InterfaceType type) {
  if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
  if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
  return QAccessibleWidget::interface_cast(type);
}

QAccessible::State AccessibleSpinEdit::state() const {
  QAccessible::State state = QAccessibleWidget::state();
  // The edit takes no typing, as in the design: only the arrows and Up/Down change the value.
  state.readOnly = true;
  state.editable = false;
  return state;
}

QString AccessibleSpinEdit::text(QAccessible::Text t) const {
  if (t == QAccessible::Value) return SpokenValue(Edit());
  if (t == QAccessible::Description) {
    // Its own stop in the tab order says why typing does nothing there.
    const QString range = Edit()->accessibleDescription();
    // A form description of "5 a 60" is read as "5 a 60; somente leitura, mude com as setas".
    const QString readOnly = QStringLiteral("somente leitura, mude com as setas");
    return range.isEmpty() ? readOnly : range + QStringLiteral("; ") + readOnly;
  }
  return QAccessibleWidget::text(t);
}

// Must agree with child() and indexOfChild(): index 0 is valid exactly while an up-down is bound.
int AccessibleSpinEdit::childCount() const { return Target() ? 1 : 0; }

QAccessibleInterface* AccessibleSpinEdit::child(int index) const {
  UpDown* upDown = Target();
  return index == 0 && upDown ? QAccessible::queryAccessibleInterface(upDown) : nullptr;
}

int AccessibleSpinEdit::indexOfChild(const QAccessibleInterface* child) const {
  UpDown* upDown = Target();
  // Compares the widgets behind the interfaces, not the interface pointers, so the answer does not
  // depend on which interface object the caller holds.
  return child && upDown && child->object() == upDown ? 0 : -1;
}

QAccessibleInterface* AccessibleSpinEdit::childAt(int x, int y) const {
  QAccessibleInterface* upDown = child(0);
  return upDown && upDown->rect().contains(x, y) ? upDown : nullptr;
}

QStringList AccessibleSpinEdit::actionNames() const {
  return QAccessibleWidget::actionNames() + StepActions();
}

void AccessibleSpinEdit::doAction(const QString& action) {
  // The step actions go to the up-down, which owns the position; the others keep the base class's
  // handling.
  if (StepActions().contains(action)) {
    Step(Target(), action);
  } else {
    QAccessibleWidget::doAction(action);
  }
}

// The edit selects its text when tabbed into, as edits do; told to a screen reader, that selection
// is chatter ("selected", "Text unselected") about a value nobody can type over.
void AccessibleSpinEdit::selection(int, int* startOffset, int* endOffset) const {
  *startOffset = *endOffset = 0;
}

// Zero goes with the empty range selection() reports, so both tell the same story.
int AccessibleSpinEdit::selectionCount() const { return 0; }

void AccessibleSpinEdit::addSelection(int, int) {}

void AccessibleSpinEdit::removeSelection(int) {}

void AccessibleSpinEdit::setSelection(int, int, int) {}

int AccessibleSpinEdit::cursorPosition() const { return 0; }

void AccessibleSpinEdit::setCursorPosition(int) {}

QString AccessibleSpinEdit::text(int startOffset, int endOffset) const {
  // A length of -1 would make mid() return the whole rest of the text, so a reversed range is
  // answered here.
  if (startOffset > endOffset) return {};
  // Offsets count through the unit as well: in "11 minutos", 3 to 10 gives "minutos".
  return SpokenValue(Edit()).mid(startOffset, endOffset - startOffset);
}

int AccessibleSpinEdit::characterCount() const {
  // Measures the same string that text() slices, so an end offset equal to this count reaches the
  // last character of the unit.
  return static_cast<int>(SpokenValue(Edit()).size());
}

QRect AccessibleSpinEdit::characterRect(int) const { return {}; }

int AccessibleSpinEdit::offsetAtPoint(const QPoint&) const { return -1; }

void AccessibleSpinEdit::scrollToSubstring(int, int) {}

QString AccessibleSpinEdit::attributes(int, int* startOffset, int* endOffset) const {
  // One run over the whole value: a screen reader joins runs to find what to say.
  *startOffset = 0;
  *endOffset = characterCount();
  return {};
}

AccessibleUpDown::AccessibleUpDown(UpDown* upDown)
    : QAccessibleWidget(upDown, QAccessible::SpinBox) {}

UpDown* AccessibleUpDown::Target() const { return static_cast<UpDown*>(widget()); }

void* AccessibleUpDown::interface_cast(QAccessible::InterfaceType type) {
  if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
  // The pair's text, so the arrows' value is said with its unit too.
  QLineEdit* edit = Target()->associate();
  // The pointer handed out for text belongs to the edit's accessible object, so those calls run
  // there. Without an associated edit the request goes to the base class.
  QAccessibleInterface* pair = edit ? QAccessible::queryAccessibleInterface(edit) : nullptr;
  if (type == QAccessible::TextInterface && pair) return pair->interface_cast(type);
  return QAccessibleWidget::interface_cast(type);
}

QAccessibleInterface* AccessibleUpDown::parent() const {
  // The widgets are siblings, but the edit lists the up-down as its child, so the way up must lead
  // back to the edit for the tree to be consistent.
  if (QLineEdit* edit = Target()->associate()) return QAccessible::queryAccessibleInterface(edit);
  return QAccessibleWidget::parent();
}

QString AccessibleUpDown::text(QAccessible::Text t) const {
  QLineEdit* edit = Target()->associate();
  if (t == QAccessible::Value) {
    // With no edit there is no shown text or unit, so the bare position is read.
    return edit ? SpokenValue(edit) : QString::number(Target()->storedPosition());
  }
  if (edit && (t == QAccessible::Name || t == QAccessible::Description)) {
    // Its own text when the form gives one, else the pair's (never the group box's title); the
    // name says it is the arrows, so its tab stop does not sound like the edit's.
    const QString own =
        t == QAccessible::Name ? widget()->accessibleName() : widget()->accessibleDescription();
    if (!own.isEmpty()) return own;
    if (t == QAccessible::Description) return edit->accessibleDescription();
    QAccessibleInterface* pair = QAccessible::queryAccessibleInterface(edit);
    // An edit named "Tempo" makes this "Tempo (setas)".
    return pair ? pair->text(t) + QStringLiteral(" (setas)") : QString();
  }
  return QAccessibleWidget::text(t);
}

QStringList AccessibleUpDown::actionNames() const {
  return QAccessibleWidget::actionNames() + StepActions();
}

void AccessibleUpDown::doAction(const QString& action) {
  if (StepActions().contains(action)) {
    Step(Target(), action);
  } else {
    QAccessibleWidget::doAction(action);
  }
}

}  // namespace ventrel::ui
