/*
 * Hands the process to RunHiddenWindow and exits with its result.
 */
#include <windows.h>

#include "reaper/hidden_window_win32.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  return ventrel::reaper::RunHiddenWindow(instance);
}
