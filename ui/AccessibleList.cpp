#include "ui/AccessibleList.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <utility>

namespace ventrel::ui {
namespace {

// Where the caret of a list's text stands, kept on the list by its announcements.
constexpr const char* kCaretAtEnd = "ventrelCaretAtEnd";

}  // namespace

AccessibleList::AccessibleList(QComboBox* list) : QAccessibleWidget(list, QAccessible::ComboBox) {}

QComboBox* AccessibleList::List() const { return static_cast<QComboBox*>(widget()); }

QString AccessibleList::Entry() const {
  return List()->isEditable() ? List()->lineEdit()->text() : List()->currentText();
}

void* AccessibleList::interface_cast(QAccessible::InterfaceType type) {
  // An editable list's text is its line edit, its child.
  if (type == QAccessible::TextInterface && !List()->isEditable()) {
    return static_cast<QAccessibleTextInterface*>(this);
  }
  return QAccessibleWidget::interface_cast(type);
}

QString AccessibleList::text(QAccessible::Text t) const {
  const QString current = Entry();
  if (t == QAccessible::Value) return current;
  const QString text = QAccessibleWidget::text(t);
  // A list with no label anywhere is still called something.
  if (t == QAccessible::Name && text.isEmpty()) return current;
  return text;
}

QAccessible::State AccessibleList::state() const {
  QAccessible::State state = QAccessibleWidget::state();
  state.expandable = true;
  state.expanded = List()->view()->isVisible();
  return state;
}

int AccessibleList::childCount() const { return List()->isEditable() ? 2 : 1; }

QAccessibleInterface* AccessibleList::child(int index) const {
  if (index == 0) return QAccessible::queryAccessibleInterface(List()->view());
  if (index == 1 && List()->isEditable()) {
    return QAccessible::queryAccessibleInterface(List()->lineEdit());
  }
  return nullptr;
}

int AccessibleList::indexOfChild(const QAccessibleInterface* child) const {
  if (!child) return -1;
  if (child->object() == List()->view()) return 0;
  if (List()->isEditable() && child->object() == List()->lineEdit()) return 1;
  return -1;
}

QAccessibleInterface* AccessibleList::childAt(int x, int y) const {
  if (List()->isEditable() && List()->lineEdit()->rect().contains(x, y)) return child(1);
  return nullptr;
}

QAccessibleInterface* AccessibleList::focusChild() const {
  // An editable list hands the focus to its line edit.
  return List()->isEditable() ? child(1) : nullptr;
}

QStringList AccessibleList::actionNames() const {
  return {QAccessibleActionInterface::showMenuAction(), QAccessibleActionInterface::pressAction()};
}

QString AccessibleList::localizedActionDescription(const QString& action) const {
  if (actionNames().contains(action)) return QComboBox::tr("Open the combo box selection popup");
  return {};
}

void AccessibleList::doAction(const QString& action) {
  if (!actionNames().contains(action)) return;
  if (List()->view()->isVisible()) {
    List()->hidePopup();
  } else {
    List()->showPopup();
  }
}

QStringList AccessibleList::keyBindingsForAction(const QString&) const { return {}; }

void AccessibleList::selection(int, int* startOffset, int* endOffset) const {
  *startOffset = *endOffset = 0;
}

int AccessibleList::selectionCount() const { return 0; }

void AccessibleList::addSelection(int, int) {}

void AccessibleList::removeSelection(int) {}

void AccessibleList::setSelection(int, int, int) {}

int AccessibleList::cursorPosition() const {
  return List()->property(kCaretAtEnd).toBool() ? characterCount() : 0;
}

void AccessibleList::setCursorPosition(int) {}

QString AccessibleList::text(int startOffset, int endOffset) const {
  if (startOffset > endOffset) return {};
  return Entry().mid(startOffset, endOffset - startOffset);
}

QString AccessibleList::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                     int* startOffset, int* endOffset) const {
  // The entry is one line, whichever end the caret is at; Qt's own search for a line's end
  // leaves out its last character.
  if (boundaryType == QAccessible::CharBoundary || boundaryType == QAccessible::WordBoundary) {
    return QAccessibleTextInterface::textAtOffset(offset, boundaryType, startOffset, endOffset);
  }
  *startOffset = 0;
  *endOffset = characterCount();
  return Entry();
}

int AccessibleList::characterCount() const { return static_cast<int>(Entry().size()); }

QRect AccessibleList::characterRect(int) const { return {}; }

int AccessibleList::offsetAtPoint(const QPoint&) const { return -1; }

void AccessibleList::scrollToSubstring(int, int) {}

QString AccessibleList::attributes(int offset, int* startOffset, int* endOffset) const {
  *startOffset = *endOffset = offset;
  return {};
}

void AnnounceEntryChanges(QComboBox* list) {
  QObject::connect(list, &QComboBox::currentTextChanged, list,
                   [list, previous = list->currentText()](const QString& entry) mutable {
                     const QString old = std::exchange(previous, entry);
                     // The caret goes from one end of the entry to the other at each change: a
                     // screen reader skips a caret event at the offset it last saw, and says
                     // the line after any other.
                     const bool atEnd = !list->property(kCaretAtEnd).toBool();
                     list->setProperty(kCaretAtEnd, atEnd);
                     QAccessibleTextUpdateEvent replaced(list, 0, old, entry);
                     QAccessible::updateAccessibility(&replaced);
                     QAccessibleTextCursorEvent moved(list, atEnd ? int(entry.size()) : 0);
                     QAccessible::updateAccessibility(&moved);
                   });
}

}  // namespace ventrel::ui
