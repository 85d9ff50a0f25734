#pragma once

namespace ventrel::ui {

// Starts the configurator: both windows, the companion-file check, the message loop.
int RunVentrel(int& argc, char** argv);

}  // namespace ventrel::ui
