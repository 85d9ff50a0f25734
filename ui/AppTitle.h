#pragma once

namespace ventrel::ui {

// The program's name and version: the title of the main window and of every box.
inline constexpr const char* kAppTitle = "Ventrel v1.5";
// The application's name, without the version: the class of its windows on X (WM_CLASS), which
// the desktop entry's StartupWMClass names, and the application a screen reader is told of. It
// stays the same from one release to the next.
inline constexpr const char* kAppName = "Ventrel";

}  // namespace ventrel::ui
