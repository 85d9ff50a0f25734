// Starts a GUI program (or opens a shortcut to one), waits for its window by title, prints the
// window's client size and every module its process loaded, optionally clicks a point of the
// window and waits for the message box that answers, then closes the window and waits for the
// program to end. Every wait has a bound; a failure prints why and exits 1.
//
//   window_probe --title <text> --timeout-s <n> (--exe <file> --dir <folder> | --shortcut <lnk>)
//                [--click <x>,<y>]
//
// Output lines: "window: <w>x<h>", "workdir: <folder>" (the process's current folder, read from
// its process parameters), "module: <path>" (one per module), "box: <w>x<h>" (the client size of
// the window with the same title that the click brought up), "exit: <code>".
#include <windows.h>
// After windows.h, which they need.
#include <shellapi.h>
#include <tlhelp32.h>

#include <cstdio>
#include <cwchar>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "files/windows_text_win32.h"
#include "tests/win32/process_info.h"

namespace {

using ventrel::Narrow;
using ventrel::probe::WorkingFolderOf;

constexpr DWORD kPollMs = 100;

struct Options {
  std::wstring title;
  DWORD timeoutMs = 0;
  std::wstring exe;
  std::wstring dir;
  std::wstring shortcut;
  bool click = false;
  POINT clickAt{};  // client coordinates of the main window
};

[[noreturn]] void Fail(const std::wstring& message) { throw std::runtime_error(Narrow(message)); }

Options ParseOptions(int argc, wchar_t** argv) {
  std::map<std::wstring, std::wstring> values;
  for (int i = 1; i + 1 < argc; i += 2) values[argv[i]] = argv[i + 1];
  if (argc % 2 == 0) Fail(L"options come in pairs");
  Options options;
  options.title = values[L"--title"];
  options.timeoutMs =
      static_cast<DWORD>(std::wcstoul(values[L"--timeout-s"].c_str(), nullptr, 10)) * 1000;
  options.exe = values[L"--exe"];
  options.dir = values[L"--dir"];
  options.shortcut = values[L"--shortcut"];
  if (const std::wstring& click = values[L"--click"]; !click.empty()) {
    wchar_t* end = nullptr;
    options.clickAt.x = static_cast<LONG>(std::wcstol(click.c_str(), &end, 10));
    if (*end != L',') Fail(L"--click takes <x>,<y>");
    options.clickAt.y = static_cast<LONG>(std::wcstol(end + 1, &end, 10));
    if (*end != L'\0') Fail(L"--click takes <x>,<y>");
    options.click = true;
  }
  if (options.title.empty() || options.timeoutMs == 0 ||
      options.exe.empty() == options.shortcut.empty() || options.exe.empty() != options.dir.empty())
    Fail(L"usage: window_probe --title T --timeout-s N (--exe F --dir D | --shortcut L)");
  return options;
}

// The started process, or null when the shell did not say which one it started.
HANDLE Start(const Options& options) {
  if (!options.exe.empty()) {
    std::wstring commandLine = L"\"" + options.exe + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(options.exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                        nullptr, options.dir.c_str(), &startup, &process))
      Fail(L"cannot start " + options.exe + L" (error " + std::to_wstring(GetLastError()) + L")");
    CloseHandle(process.hThread);
    return process.hProcess;
  }
  SHELLEXECUTEINFOW info{};
  info.cbSize = sizeof info;
  info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI;
  info.lpFile = options.shortcut.c_str();
  info.nShow = SW_SHOWNORMAL;
  if (!ShellExecuteExW(&info))
    Fail(L"cannot open " + options.shortcut + L" (error " + std::to_wstring(GetLastError()) + L")");
  return info.hProcess;
}

struct Search {
  const std::wstring* title;
  DWORD pid;    // 0: any process
  HWND except;  // a window not to find
  HWND found;
  std::vector<std::wstring>* seen;  // visible titled windows of the process, for a failure
};

std::wstring TitleOf(HWND window) {
  wchar_t text[512] = {};
  GetWindowTextW(window, text, 512);
  return text;
}

BOOL CALLBACK Visit(HWND window, LPARAM param) {
  auto* search = reinterpret_cast<Search*>(param);
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  if (!IsWindowVisible(window) || (search->pid != 0 && pid != search->pid)) return TRUE;
  const std::wstring title = TitleOf(window);
  if (!title.empty()) search->seen->push_back(title);
  if (title == *search->title && window != search->except) {
    search->found = window;
    return FALSE;
  }
  return TRUE;
}

HWND FindVisibleWindow(const std::wstring& title, DWORD pid, std::vector<std::wstring>& seen,
                       HWND except = nullptr) {
  seen.clear();
  Search search{&title, pid, except, nullptr, &seen};
  EnumWindows(Visit, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

std::wstring ExitText(DWORD code) {
  wchar_t text[32];
  std::swprintf(text, 32, L"%lu (0x%08lX)", static_cast<unsigned long>(code),
                static_cast<unsigned long>(code));
  return text;
}

std::wstring TitlesText(const std::vector<std::wstring>& titles) {
  std::wstring text;
  for (const std::wstring& title : titles) text += L" \"" + title + L"\"";
  return text.empty() ? L" none" : text;
}

// Waits for the window; a process that ends first, or a bound that runs out, is a failure.
HWND AwaitWindow(const Options& options, HANDLE process) {
  const DWORD pid = process ? GetProcessId(process) : 0;
  const ULONGLONG deadline = GetTickCount64() + options.timeoutMs;
  std::vector<std::wstring> seen;
  for (;;) {
    if (HWND window = FindVisibleWindow(options.title, pid, seen)) return window;
    DWORD code = STILL_ACTIVE;
    if (process && GetExitCodeProcess(process, &code) && code != STILL_ACTIVE)
      Fail(L"the program ended with exit code " + ExitText(code) + L" before a window titled \"" +
           options.title + L"\" appeared (a DLL it needs may be missing)");
    if (GetTickCount64() >= deadline) {
      Fail(L"no window titled \"" + options.title + L"\" within " +
           std::to_wstring(options.timeoutMs / 1000) + L" s; visible windows:" + TitlesText(seen) +
           (process ? L"" : L" (the shell named no process, so an early end goes unseen)"));
    }
    Sleep(kPollMs);
  }
}

void PrintWorkingFolder(HANDLE process) {
  std::printf("workdir: %s\n", Narrow(WorkingFolderOf(process)).c_str());
}

void PrintModules(DWORD pid) {
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, pid);
  if (snapshot == INVALID_HANDLE_VALUE)
    Fail(L"cannot list the modules of process " + std::to_wstring(pid));
  MODULEENTRY32W entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Module32FirstW(snapshot, &entry); more; more = Module32NextW(snapshot, &entry))
    std::printf("module: %s\n", Narrow(entry.szExePath).c_str());
  CloseHandle(snapshot);
}

// The window's rectangle on the screen, as "x,y wxh".
std::wstring RectText(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return std::to_wstring(rect.left) + L"," + std::to_wstring(rect.top) + L" " +
         std::to_wstring(rect.right - rect.left) + L"x" + std::to_wstring(rect.bottom - rect.top);
}

// A top-level window's caption and process.
std::wstring WindowText(HWND window) {
  if (!window) return L"none";
  HWND root = GetAncestor(window, GA_ROOT);
  DWORD pid = 0;
  GetWindowThreadProcessId(root, &pid);
  return L"\"" + TitleOf(root) + L"\" of process " + std::to_wstring(pid);
}

// The processes the program started that are still running, by name.
std::wstring ChildrenText(DWORD pid) {
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return L"unknown";
  std::wstring names;
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry))
    if (entry.th32ParentProcessID == pid) names += L" " + std::wstring(entry.szExeFile);
  CloseHandle(snapshot);
  return names.empty() ? L" none" : names;
}

// A screen point in SendInput's absolute units, 0..65535 across the primary screen; rounded up so
// that Wine's scaling back (dx * width / 65536, rounded down) lands on the same pixel.
LONG AbsoluteUnits(LONG pixel, int metric) {
  const LONGLONG extent = GetSystemMetrics(metric);
  if (extent <= 0) Fail(L"cannot read the screen's size");
  return static_cast<LONG>((pixel * 65536LL + extent - 1) / extent);
}

// Presses and releases the left button at a screen point. Each event carries the point itself:
// moving the pointer first and clicking wherever it is lost the click under Wine, when the
// program handled a pointer event from its window's mapping late and put the pointer back
// where it had been (the press came at the screen's centre, off the button).
void ClickAt(POINT point) {
  INPUT input[3] = {};
  const DWORD flags[3] = {0, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP};
  for (int i = 0; i < 3; ++i) {
    input[i].type = INPUT_MOUSE;
    input[i].mi.dx = AbsoluteUnits(point.x, SM_CXSCREEN);
    input[i].mi.dy = AbsoluteUnits(point.y, SM_CYSCREEN);
    input[i].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | flags[i];
  }
  if (SendInput(3, input, sizeof(INPUT)) != 3)
    Fail(L"cannot send the click (error " + std::to_wstring(GetLastError()) + L")");
}

// Clicks the window at a client point as a user would, through the system's input queue, and
// waits for the answering window with the same title (a message box); closes it and waits until
// it has gone. Prints its client size.
void ClickAndAwaitBox(const Options& options, HWND window, DWORD pid) {
  SetForegroundWindow(window);
  POINT point = options.clickAt;
  ClientToScreen(window, &point);
  const std::wstring rectAtClick = RectText(window);
  const std::wstring clickedWindow = WindowText(WindowFromPoint(point));
  const std::wstring foregroundAtClick = WindowText(GetForegroundWindow());
  ClickAt(point);
  const ULONGLONG clickedAt = GetTickCount64();

  const ULONGLONG deadline = clickedAt + options.timeoutMs;
  std::vector<std::wstring> seen;
  HWND box = nullptr;
  while (!(box = FindVisibleWindow(options.title, pid, seen, window))) {
    if (GetTickCount64() >= deadline) {
      DWORD_PTR answer = 0;
      const bool answers =
          SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &answer) != 0;
      Fail(L"no second window titled \"" + options.title + L"\" within " +
           std::to_wstring(options.timeoutMs / 1000) + L" s of the click at " +
           std::to_wstring(point.x) + L"," + std::to_wstring(point.y) + L" on " + clickedWindow +
           L"; the window was at " + rectAtClick + L" then, " + RectText(window) +
           L" now; the foreground window was " + foregroundAtClick + L" then, " +
           WindowText(GetForegroundWindow()) + L" now; the program " +
           (answers ? L"answers" : L"does not answer") + L" messages; its visible windows:" +
           TitlesText(seen) + L"; its running children:" + ChildrenText(pid));
    }
    Sleep(kPollMs);
  }
  std::printf("box after: %llu ms\n",
              static_cast<unsigned long long>(GetTickCount64() - clickedAt));
  RECT client{};
  GetClientRect(box, &client);
  std::printf("box: %ldx%ld\n", client.right - client.left, client.bottom - client.top);
  PostMessageW(box, WM_CLOSE, 0, 0);
  while (IsWindow(box) && IsWindowVisible(box)) {
    if (GetTickCount64() >= deadline)
      Fail(L"the box did not close within " + std::to_wstring(options.timeoutMs / 1000) + L" s");
    Sleep(kPollMs);
  }
}

int Run(const Options& options) {
  HANDLE started = Start(options);
  HANDLE process = started;
  try {
    const ULONGLONG startedAt = GetTickCount64();
    HWND window = AwaitWindow(options, started);
    std::printf("window after: %llu ms\n",
                static_cast<unsigned long long>(GetTickCount64() - startedAt));
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    if (!process)
      process = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, pid);
    if (!process) Fail(L"cannot open process " + std::to_wstring(pid));
    RECT client{};
    GetClientRect(window, &client);
    std::printf("window: %ldx%ld\n", client.right - client.left, client.bottom - client.top);
    PrintWorkingFolder(process);
    PrintModules(pid);
    if (options.click) ClickAndAwaitBox(options, window, pid);

    PostMessageW(window, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(process, options.timeoutMs) != WAIT_OBJECT_0)
      Fail(L"the program did not end within " + std::to_wstring(options.timeoutMs / 1000) +
           L" s of closing its window");
    DWORD code = 0;
    GetExitCodeProcess(process, &code);
    std::printf("exit: %lu\n", static_cast<unsigned long>(code));
    CloseHandle(process);
    return 0;
  } catch (...) {
    if (process) {
      TerminateProcess(process, 1);
      CloseHandle(process);
    }
    throw;
  }
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  try {
    return Run(ParseOptions(argc, argv));
  } catch (const std::exception& error) {
    std::fflush(stdout);
    std::fprintf(stderr, "window_probe: %s\n", error.what());
    return 1;
  }
}
