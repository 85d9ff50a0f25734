#include "ui/CallsignKeys.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QValidator>

#include "ui/accessibility/SpokenNote.h"

namespace ventrel::ui {
namespace {

// The field's text as the key would leave it: typed over the selection, else at the caret.
QString TextAfter(const QLineEdit* edit, const QString& typed) {
  QString text = edit->text();
  int at = edit->cursorPosition();
  if (edit->hasSelectedText()) {
    at = edit->selectionStart();
    text.remove(at, static_cast<int>(edit->selectedText().size()));
  }
  return text.insert(at, typed);
}

class RefusedKeys : public QObject {
 public:
  explicit RefusedKeys(QLineEdit* edit) : QObject(edit), edit_(edit) {
    edit->installEventFilter(this);
  }

  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::KeyRelease) told_ = false;
    // A refused key comes back here as it goes up to the window: told at its first arrival.
    if (event->type() != QEvent::KeyPress || told_) return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    constexpr Qt::KeyboardModifiers kCommand =
        Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    if (key->isAutoRepeat() || key->text().isEmpty() || !key->text().front().isPrint() ||
        (key->modifiers() & kCommand) || edit_->isReadOnly()) {
      return false;
    }
    const QString note = Refusal(TextAfter(edit_, key->text()));
    if (!note.isEmpty()) {
      TellRefusal(edit_, note);
      told_ = true;
    }
    return false;
  }

 private:
  // Why the field refuses the text, or nothing when it takes it.
  QString Refusal(QString text) const {
    if (text.size() > edit_->maxLength()) {
      return QStringLiteral("máximo de %1 caracteres").arg(edit_->maxLength());
    }
    const QValidator* validator = edit_->validator();
    int at = 0;
    if (validator && validator->validate(text, at) == QValidator::Invalid) {
      return QStringLiteral("sem código Morse");
    }
    return {};
  }

  QLineEdit* edit_;
  bool told_ = false;
};

}  // namespace

void TellRefusedCallsignKeys(QLineEdit* edit) { new RefusedKeys(edit); }

}  // namespace ventrel::ui
