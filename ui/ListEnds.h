#pragma once

class QComboBox;

namespace ventrel::ui {

// A key that would move a closed list past its first or last entry (Up, Page Up, Home; Down,
// Page Down, End) is told with a beep and "início da lista" or "fim da lista", once a press, as a
// value at its limit is: Qt's list does nothing there, and a screen reader says nothing.
void TellListEnds(QComboBox* list);

}  // namespace ventrel::ui
