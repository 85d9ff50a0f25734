/*
 * Handles printable keys on a closed, non-editable combo box by searching its model directly and
 * selecting the match. Keys typed within the system's input interval build up one prefix; a longer
 * pause starts another. Other keys pass through to the list.
 */
#include "ui/ListTyping.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEvent>
#include <QKeyEvent>

namespace ventrel::ui {
namespace {

class TypedSearch : public QObject {
 public:
  explicit TypedSearch(QComboBox* list) : QObject(list), list_(list) {
    list->installEventFilter(this);
  }

  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyPress || list_->isEditable() || list_->view()->isVisible()) {
      return false;
    }
    const auto* key = static_cast<const QKeyEvent*>(event);
    constexpr Qt::KeyboardModifiers kCommand =
        Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    // Enter and Tab carry control characters as text, so they fail the printable test and keep
    // their usual effect.
    if (key->text().isEmpty() || !key->text().front().isPrint() || (key->modifiers() & kCommand)) {
      return false;
    }
    Type(key->text());
    // Consuming the key keeps the list from running its own search as well.
    return true;
  }

 private:
  void Type(const QString& text) {
    QAbstractItemModel* model = list_->model();
    const QModelIndex root = list_->rootModelIndex();
    const int rows = model->rowCount(root);
    // Also guards the remainder by `rows` below.
    if (rows == 0) return;
    const bool continued =
        pause_.isValid() && pause_.elapsed() <= QApplication::keyboardInputInterval();
    pause_.start();
    typed_ = continued ? typed_ + text : text;
    // A new search, or one key pressed again and again, begins after the current entry; a word
    // being typed, at it.
    const bool sameKey = typed_.size() > 1 && typed_.count(typed_.back()) == typed_.size();
    const int current = list_->currentIndex();
    int from = current < 0 ? 0 : current;
    // With five rows, a new search from row 4 starts at (4 + 1) % 5 = 0.
    if ((!continued && current >= 0) || sameKey) from = (from + 1) % rows;
    const QModelIndexList found =
        model->match(model->index(from, list_->modelColumn(), root), Qt::DisplayRole, typed_, 1,
                     Qt::MatchStartsWith | Qt::MatchWrap);
    if (found.isEmpty() || found.front().row() == current) return;
    const int row = found.front().row();
    list_->setCurrentIndex(row);
    // setCurrentIndex does not emit these signals, which Qt reserves for a user's choice.
    emit list_->activated(row);
    emit list_->textActivated(list_->itemText(row));
  }

  QComboBox* list_;
  QElapsedTimer pause_;
  QString typed_;
};

}  // namespace

void PickEntriesByTyping(QComboBox* list) { new TypedSearch(list); }

}  // namespace ventrel::ui
