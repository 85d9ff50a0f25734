#include "reaper/hidden_window_win32.h"

#include "link/runner.h"
#include "link/tools.h"

namespace ventrel::reaper {

namespace {

constexpr wchar_t kWindowClass[] = L"VentrelReaperForm1";
constexpr UINT_PTR kTimerId = 1;
constexpr UINT kTimerIntervalMs = 1000;

LRESULT CALLBACK HiddenWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_TIMER && wParam == kTimerId) {
    // One tick is all it takes: a slow kill must not queue a second run.
    KillTimer(window, kTimerId);
    RunAndCapture(KillReceiveCommand());
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

// Without a window there is no timer: wait the same second and end receive.exe all the same.
int EndReceiveWithoutWindow() {
  Sleep(kTimerIntervalMs);
  RunAndCapture(KillReceiveCommand());
  return 0;
}

}  // namespace

int RunHiddenWindow(HINSTANCE instance) {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = HiddenWindowProc;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = kWindowClass;
  if (RegisterClassW(&windowClass) == 0) return EndReceiveWithoutWindow();

  // A message-only window: it has a timer and a queue but can never be seen, so there is no
  // taskbar button either.
  HWND window = CreateWindowExW(0, kWindowClass, L"Form1", 0, 0, 0, 1, 1, HWND_MESSAGE, nullptr,
                                instance, nullptr);
  if (window == nullptr) {
    UnregisterClassW(kWindowClass, instance);
    return EndReceiveWithoutWindow();
  }
  if (SetTimer(window, kTimerId, kTimerIntervalMs, nullptr) == 0) {
    DestroyWindow(window);
    UnregisterClassW(kWindowClass, instance);
    return EndReceiveWithoutWindow();
  }

  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  DestroyWindow(window);
  UnregisterClassW(kWindowClass, instance);
  return 0;
}

}  // namespace ventrel::reaper
