#pragma once

#include <windows.h>

namespace ventrel::reaper {

// Creates the window that is never shown, waits for its one-second timer, ends every
// receive.exe and returns the exit code of the message loop.
int RunHiddenWindow(HINSTANCE instance);

}  // namespace ventrel::reaper
