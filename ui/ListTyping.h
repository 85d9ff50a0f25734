#pragma once

class QComboBox;

namespace ventrel::ui {

// Lets letters typed on a closed list pick its entry exactly as Qt's own list does (the same
// search, the same pause that starts a new one), without going through the hidden popup: Qt
// moves the popup's current row first, which tells a screen reader that a row of a list nobody
// opened took the focus.
void PickEntriesByTyping(QComboBox* list);

}  // namespace ventrel::ui
