#pragma once

class QMenu;

namespace ventrel::ui {

// Gives assistive technology the window's own controls: each edit with its up-down as one spin
// button, lists named by their labels, group boxes, the web address as a link. Needs the
// application object; installing again does nothing.
void InstallAccessibleControls();

// Tells assistive technology where the focus is once `menu` has closed, after what its item did:
// the focus never left that control as far as Qt knows, so a screen reader would stay on the
// closed menu's window and miss what the control says now.
void TellFocusAfterMenu(QMenu* menu);

}  // namespace ventrel::ui
