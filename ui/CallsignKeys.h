#pragma once

class QLineEdit;

namespace ventrel::ui {

// Tells a key the callsign field refuses, once a press: a beep, and a screen reader says why
// ("máximo de 6 caracteres", "sem código Morse"). The field itself refuses it as before.
void TellRefusedCallsignKeys(QLineEdit* edit);

}  // namespace ventrel::ui
