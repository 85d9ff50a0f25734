#pragma once

namespace ventrel::ui {

// Gives assistive technology the window's own controls: each edit with its up-down as one spin
// button, lists named by their labels, group boxes, the web address as a link. Needs the
// application object; installing again does nothing.
void InstallAccessibleControls();

}  // namespace ventrel::ui
