#include "ui/CallsignKeys.h"

#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <algorithm>

#include "codec/morse.h"
#include "ui/accessibility/SpokenNote.h"

namespace ventrel::ui {
namespace {

bool KeyedAsMorse(QChar c) {
  return c == QLatin1Char(' ') || (c.unicode() < 0x80 && HasMorseCode(c.toLatin1()));
}

// The field's text as typing `typed` would leave it: over the selection, else at the caret, and
// cut where the field's length ends, as the field cuts a paste.
QString TextAfter(const QLineEdit* edit, const QString& typed) {
  QString text = edit->text();
  int at = edit->cursorPosition();
  if (edit->hasSelectedText()) {
    at = edit->selectionStart();
    text.remove(at, static_cast<int>(edit->selectedText().size()));
  }
  return text.insert(at, typed.left(std::max<qsizetype>(edit->maxLength() - text.size(), 0)));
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
    if (key->isAutoRepeat() || edit_->isReadOnly()) return false;
    QString note;
    if (key->matches(QKeySequence::Paste)) {
      note = PasteRefusal(QGuiApplication::clipboard()->text());
    } else if (IsTyping(*key)) {
      note = Refusal(TextAfter(edit_, key->text()), key->text());
    }
    if (!note.isEmpty()) {
      TellRefusal(edit_, note);
      told_ = true;
    }
    return false;
  }

 private:
  static bool IsTyping(const QKeyEvent& key) {
    constexpr Qt::KeyboardModifiers kCommand =
        Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    return !key.text().isEmpty() && key.text().front().isPrint() && !(key.modifiers() & kCommand);
  }

  // Why the field refuses `typed`, which would leave `text`, or nothing when it takes it.
  QString Refusal(QString text, const QString& typed) const {
    if (edit_->text().size() - edit_->selectedText().size() + typed.size() > edit_->maxLength()) {
      return QStringLiteral("máximo de %1 caracteres").arg(edit_->maxLength());
    }
    return Invalid(text) ? QStringLiteral("sem código Morse") : QString();
  }

  // A paste is cut to the field's length, not refused for it; only its characters can be.
  QString PasteRefusal(const QString& pasted) const {
    if (pasted.isEmpty()) return {};
    return Invalid(TextAfter(edit_, pasted)) ? QStringLiteral("sem código Morse") : QString();
  }

  bool Invalid(QString text) const {
    const QValidator* validator = edit_->validator();
    int at = 0;
    return validator && validator->validate(text, at) == QValidator::Invalid;
  }

  QLineEdit* edit_;
  bool told_ = false;
};

}  // namespace

CallsignValidator::CallsignValidator(QLineEdit* edit, int maxLength)
    : QValidator(edit), maxLength_(maxLength) {
  connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) { kept_ = text; });
}

QValidator::State CallsignValidator::validate(QString& text, int&) const {
  if (text.size() > maxLength_) return Invalid;
  for (const QChar c : text) {
    if (!KeyedAsMorse(c) && text.count(c) > kept_.count(c)) return Invalid;
  }
  return Acceptable;
}

void SetCallsign(QLineEdit* edit, const QString& text) {
  if (auto* validator = edit->findChild<CallsignValidator*>(QString(), Qt::FindDirectChildrenOnly))
    validator->Keep(text);
  edit->setText(text);
}

void TellRefusedCallsignKeys(QLineEdit* edit) { new RefusedKeys(edit); }

}  // namespace ventrel::ui
