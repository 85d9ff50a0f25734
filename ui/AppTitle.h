#pragma once

namespace ventrel::ui {

// The program's name and version: the application's name and the title of every box.
inline constexpr const char* kAppTitle = "Ventrel v1.5";

}  // namespace ventrel::ui
