#pragma once

namespace ventrel::ui {

// Gives assistive technology the window's own controls: each edit with its up-down as one spin
// button, lists named by their labels, group boxes, the web address as a link, the main window as
// a window. Needs the application object and comes before the first window; installing again
// does nothing.
void InstallAccessibleControls();

}  // namespace ventrel::ui
