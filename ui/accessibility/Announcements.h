#pragma once

class QComboBox;
class QMenu;

namespace ventrel::ui {

// Tells assistive technology each new entry of `list` as new text, whatever changed it (a key,
// the popup, a load), so a screen reader says the entry.
void AnnounceEntryChanges(QComboBox* list);

// Tells assistive technology where the focus is once `menu` has closed, after what its item did:
// the focus never left that control as far as Qt knows, so a screen reader would stay on the
// closed menu's window and miss what the control says now.
void TellFocusAfterMenu(QMenu* menu);

}  // namespace ventrel::ui
