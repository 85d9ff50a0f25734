#pragma once

namespace ventrel::ui {

// Draws a focus frame that can be seen on every control the keyboard reaches: 2 pixels in a
// colour far darker than the control's face, inside the control's own rectangle, so nothing
// moves or changes size. Installed once over the application's style, whichever it is.
void InstallFocusFrames();

}  // namespace ventrel::ui
