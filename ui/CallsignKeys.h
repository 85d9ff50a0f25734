#pragma once

#include <QString>
#include <QValidator>

class QLineEdit;

namespace ventrel::ui {

// The callsign field takes what the board keys as Morse: letters, digits, and the space, which
// the board keys as a pause on purpose. Typed and pasted text alike. A character without a code
// that the field was given (a loaded file's) stays, and the rest can be edited around it, but
// none is added.
class CallsignValidator : public QValidator {
  Q_OBJECT

 public:
  CallsignValidator(QLineEdit* edit, int maxLength);

  State validate(QString& text, int& pos) const override;
  // Lets the field hold `text`'s characters without a code, before it is given `text`.
  void Keep(const QString& text) { kept_ = text; }

 private:
  int maxLength_;
  // The field's text: what it holds may stay.
  QString kept_;
};

// Gives the field a text from outside (a file, the board), which may hold characters without a
// code; the field keeps them.
void SetCallsign(QLineEdit* edit, const QString& text);

// Tells a key the callsign field refuses, once a press: a beep, and a screen reader says why
// ("máximo de 6 caracteres", "sem código Morse"); a paste it refuses too. The field itself
// refuses them.
void TellRefusedCallsignKeys(QLineEdit* edit);

}  // namespace ventrel::ui
