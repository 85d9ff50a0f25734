/*
 * Watches the key events of a combo box and has a refusal told when a movement key finds no
 * enabled entry in its direction. The filter sees each press before the list acts on it, so the
 * press that reaches the last entry is silent and the next one is told. It consumes nothing.
 */
#include "ui/ListEnds.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>

#include "ui/HeldKeys.h"
#include "ui/accessibility/SpokenNote.h"

namespace ventrel::ui {
namespace {

enum class Way { kNone, kUp, kDown };

// Where the key moves the list, as Qt's own list reads it.
Way WayOf(const QKeyEvent* key) {
  // Arrows on the numeric keypad carry this modifier and must count as plain ones; with Alt or
  // Ctrl the key is not judged.
  const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
  switch (key->key()) {
    case Qt::Key_Up:
    case Qt::Key_PageUp:
    case Qt::Key_Home:
      return modifiers == Qt::NoModifier ? Way::kUp : Way::kNone;
    case Qt::Key_Down:
    case Qt::Key_PageDown:
    case Qt::Key_End:
      return modifiers == Qt::NoModifier ? Way::kDown : Way::kNone;
    default:
      return Way::kNone;
  }
}

class EndTeller : public QObject {
 public:
  explicit EndTeller(QComboBox* list) : QObject(list), list_(list) {
    list->installEventFilter(this);
  }

  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::KeyRelease) {
      held_.Release(static_cast<const QKeyEvent*>(event));
    } else if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
      held_.Clear();
    } else if (event->type() == QEvent::KeyPress && !list_->isEditable() &&
               !list_->view()->isVisible()) {
      Pressed(static_cast<const QKeyEvent*>(event));
    }
    // Qt's list still gets the key, and moves where it can.
    return false;
  }

 private:
  void Pressed(const QKeyEvent* key) {
    const Way way = WayOf(key);
    if (way == Way::kNone) return;
    // Only a first press clears the flag: Down held from the middle stays silent until the end,
    // then is told once however long it repeats.
    if (held_.IsFirstPress(key)) told_ = false;
    if (told_ || HasEntryBeyond(way)) return;
    told_ = true;
    TellRefusal(list_, way == Way::kUp ? QStringLiteral("início da lista")
                                       : QStringLiteral("fim da lista"));
  }

  // Whether an entry the list can move to lies that way from the current one.
  bool HasEntryBeyond(Way way) const {
    const QAbstractItemModel* model = list_->model();
    const int step = way == Way::kUp ? -1 : +1;
    // Disabled entries are skipped: with rows 0 to 2, row 1 current and row 2 disabled, Down finds
    // nothing. An empty list has nothing either way.
    for (int row = list_->currentIndex() + step; row >= 0 && row < list_->count(); row += step) {
      const QModelIndex entry = model->index(row, list_->modelColumn(), list_->rootModelIndex());
      if (entry.flags() & Qt::ItemIsEnabled) return true;
    }
    return false;
  }

  QComboBox* list_;
  HeldKeys held_;
  bool told_ = false;
};

}  // namespace

// The list is the object's parent and deletes it.
void TellListEnds(QComboBox* list) { new EndTeller(list); }

}  // namespace ventrel::ui
