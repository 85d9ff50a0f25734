// Goes through the installer's or the uninstaller's pages as a user would and prints what each
// page shows, for installer_test.sh to judge. Every wait has a bound; a failure prints why and
// exits 1.
//
//   installer_walk install <installer.exe> <tools folder> <folder without tools> <LEIA-ME.txt>
//                  <the program's window title>
//     Welcome, scope and folder pages as they come; on the tools page the folder without tools,
//     then an empty field with Enter, each answered with Enter in the box that asks, then the
//     tools folder; the report page; on the finish page both boxes left checked, LEIA-ME.txt
//     deleted first so that opening it fails; then the program's window, which is closed.
//   installer_walk uninstall <Uninstall.exe>
//     The confirmation, the tools page left as it is, the finish page.
//
// Output: "page: <name>" opens a page's block, followed by "caption: \"<window caption>\"", one
// "text: <text>" per visible control with a text (line breaks written as \n), "checkbox: <text> =
// checked|unchecked", and "back:", "next:", "cancel:" with each button's state. The tools page
// adds "field-label: <class> <text>" (the control just before the field), "field-name: <name>"
// (the field's accessible name), "list-name: <name>" (the found/missing list's), and after each
// new folder "list: <text>" and "list-events: <n>" (the list's live-region events). A message box
// gives "box: <text>", "box-button: <id> <text>" for each button and "box-default: <id>", and
// "after-box: <page>" once answered. The started program gives "program-window: <w>x<h>",
// "program-workdir: <folder>", "program-parent: installer|other".
#include <windows.h>
// After windows.h, which they need.
#include <oleacc.h>

#include <cstdio>
#include <cwchar>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "files/windows_text_win32.h"
#include "tests/win32/process_info.h"
#include "tests/win32/start_program.h"

namespace {

using ventrel::Narrow;

constexpr DWORD kPollMs = 100;
constexpr DWORD kPageSeconds = 60;
constexpr DWORD kInstallSeconds = 180;
constexpr DWORD kMessageMs = 5000;
// How long the list's live-region events are collected after the field changed.
constexpr DWORD kEventsMs = 2000;
constexpr int kNextButton = 1;
constexpr int kCancelButton = 2;
constexpr int kBackButton = 3;

[[noreturn]] void Fail(const std::wstring& message) { throw std::runtime_error(Narrow(message)); }

void WaitUntil(const std::function<bool()>& done, DWORD seconds, const std::wstring& what) {
  const ULONGLONG deadline = GetTickCount64() + seconds * 1000ULL;
  while (!done()) {
    if (GetTickCount64() >= deadline)
      Fail(L"waited " + std::to_wstring(seconds) + L" s in vain for " + what);
    Sleep(kPollMs);
  }
}

bool HasClass(HWND window, const wchar_t* name) {
  wchar_t text[64] = {};
  GetClassNameW(window, text, 64);
  return _wcsicmp(text, name) == 0;
}

std::wstring ClassOf(HWND window) {
  wchar_t text[64] = {};
  GetClassNameW(window, text, 64);
  return text;
}

// A control's text through WM_GETTEXT, which also reads another process's edit.
std::wstring TextOf(HWND window) {
  if (!window) Fail(L"a control to read is missing");
  DWORD_PTR length = 0;
  if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, kMessageMs, &length))
    Fail(L"a window of class " + ClassOf(window) + L" does not answer");
  std::wstring text(length + 1, L'\0');
  DWORD_PTR copied = 0;
  SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                      SMTO_ABORTIFHUNG, kMessageMs, &copied);
  text.resize(copied);
  return text;
}

void SetText(HWND window, const std::wstring& text) {
  DWORD_PTR result = 0;
  if (!SendMessageTimeoutW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()),
                           SMTO_ABORTIFHUNG, kMessageMs, &result))
    Fail(L"the field did not take the text " + text);
}

// One line per text: line breaks as \n.
std::string OneLine(const std::wstring& text) {
  std::wstring line;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') continue;
    if (text[i] == L'\n' || text[i] == L'\r')
      line += L"\\n";
    else
      line += text[i];
  }
  return Narrow(line);
}

DWORD ProcessOf(HWND window) {
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  return pid;
}

struct TopSearch {
  DWORD pid;  // 0: any process
  bool wizard;
  HWND except;
  HWND found;
};

// The wizard is a dialog holding the page, another dialog; a message box holds none.
BOOL CALLBACK VisitTop(HWND window, LPARAM param) {
  auto* search = reinterpret_cast<TopSearch*>(param);
  if (!IsWindowVisible(window) || !HasClass(window, L"#32770") || window == search->except)
    return TRUE;
  if (search->pid != 0 && ProcessOf(window) != search->pid) return TRUE;
  const bool holdsPage = FindWindowExW(window, nullptr, L"#32770", nullptr) != nullptr;
  if (holdsPage != search->wizard) return TRUE;
  search->found = window;
  return FALSE;
}

HWND Wizard(DWORD pid) {
  TopSearch search{pid, true, nullptr, nullptr};
  EnumWindows(VisitTop, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

HWND MessageBoxOf(DWORD pid, HWND wizard) {
  TopSearch search{pid, false, wizard, nullptr};
  EnumWindows(VisitTop, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

HWND PageOf(HWND wizard) { return FindWindowExW(wizard, nullptr, L"#32770", nullptr); }

bool IsProgressPage(HWND page) {
  return FindWindowExW(page, nullptr, L"msctls_progress32", nullptr) != nullptr;
}

struct Step {
  HWND wizard;
  HWND page;
};

void FailOnBox(DWORD pid, HWND wizard, const std::wstring& what) {
  if (HWND box = MessageBoxOf(pid, wizard)) {
    std::wstring texts;
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
      if (HasClass(child, L"Static")) texts += L" " + TextOf(child);
    Fail(L"a message box came up while waiting for " + what + L":" + texts);
  }
}

// The next page once it is shown, which is after its show function ran, and can be left: not
// the one before, not the progress page.
Step AwaitPageAfter(DWORD pid, HWND previous, DWORD seconds, const std::wstring& what) {
  Step step{};
  WaitUntil(
      [&] {
        step.wizard = Wizard(pid);
        if (!step.wizard) return false;
        FailOnBox(pid, step.wizard, what);
        step.page = PageOf(step.wizard);
        return step.page && step.page != previous && IsWindowVisible(step.page) &&
               !IsProgressPage(step.page) && IsWindowEnabled(GetDlgItem(step.wizard, kNextButton));
      },
      seconds, what);
  return step;
}

std::string StateOf(HWND button) {
  if (!button || !IsWindowVisible(button)) return "hidden";
  return IsWindowEnabled(button) ? "enabled" : "disabled";
}

void PrintPage(const char* name, const Step& step) {
  std::printf("page: %s\n", name);
  std::printf("caption: \"%s\"\n", OneLine(TextOf(step.wizard)).c_str());
  std::vector<HWND> controls;
  EnumChildWindows(
      step.wizard,
      [](HWND window, LPARAM param) {
        reinterpret_cast<std::vector<HWND>*>(param)->push_back(window);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&controls));
  for (HWND control : controls) {
    if (!IsWindowVisible(control)) continue;
    const int id = GetDlgCtrlID(control);
    if (GetParent(control) == step.wizard &&
        (id == kNextButton || id == kCancelButton || id == kBackButton))
      continue;
    const std::wstring text = TextOf(control);
    // A picture's text is the number of its resource, after 0xFFFF.
    if (text.empty() || text[0] == 0xFFFF || HasClass(control, L"#32770")) continue;
    const LONG_PTR style = GetWindowLongPtrW(control, GWL_STYLE) & BS_TYPEMASK;
    if (HasClass(control, L"Button") && (style == BS_AUTOCHECKBOX || style == BS_CHECKBOX)) {
      DWORD_PTR checked = 0;
      SendMessageTimeoutW(control, BM_GETCHECK, 0, 0, SMTO_ABORTIFHUNG, kMessageMs, &checked);
      std::printf("checkbox: %s = %s\n", OneLine(text).c_str(),
                  checked == BST_CHECKED ? "checked" : "unchecked");
    } else {
      std::printf("text: %s\n", OneLine(text).c_str());
    }
  }
  HWND next = GetDlgItem(step.wizard, kNextButton);
  std::printf("back: %s\n", StateOf(GetDlgItem(step.wizard, kBackButton)).c_str());
  std::printf("next: %s %s\n", OneLine(TextOf(next)).c_str(), StateOf(next).c_str());
  std::printf("cancel: %s\n", StateOf(GetDlgItem(step.wizard, kCancelButton)).c_str());
  std::fflush(stdout);
}

void Press(HWND wizard, int id) {
  HWND button = GetDlgItem(wizard, id);
  if (!button) Fail(L"the wizard has no button " + std::to_wstring(id));
  PostMessageW(button, BM_CLICK, 0, 0);
}

// A key press as the focused control gets it from the keyboard.
void PressEnter(HWND window) {
  PostMessageW(window, WM_KEYDOWN, VK_RETURN, 0x001C0001);
  PostMessageW(window, WM_KEYUP, VK_RETURN, 0xC01C0001);
}

HWND FocusOf(HWND window) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info) || !info.hwndFocus)
    return window;
  return info.hwndFocus;
}

// Waits for a message box of the process, prints it, answers it with Enter (its default button)
// and waits until it has gone.
void AnswerBoxWithEnter(DWORD pid, HWND wizard, const std::wstring& what) {
  HWND box = nullptr;
  WaitUntil([&] { return (box = MessageBoxOf(pid, wizard)) != nullptr; }, kPageSeconds, what);
  for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (!IsWindowVisible(child)) continue;
    const std::wstring text = TextOf(child);
    if (HasClass(child, L"Static") && !text.empty() && text[0] != 0xFFFF)
      std::printf("box: %s\n", OneLine(text).c_str());
    else if (HasClass(child, L"Button"))
      std::printf("box-button: %d %s%s\n", GetDlgCtrlID(child), OneLine(text).c_str(),
                  (GetWindowLongPtrW(child, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON
                      ? " (default)"
                      : "");
  }
  std::printf("box-focus: %d\n", GetDlgCtrlID(FocusOf(box)));
  std::fflush(stdout);
  PressEnter(FocusOf(box));
  WaitUntil([&] { return !IsWindow(box) || !IsWindowVisible(box); }, kPageSeconds,
            L"the box to close on Enter");
}

// The live-region events the installer sends, by window. Out-of-context hooks call back on this
// thread while it handles its messages, without a way to pass state.
std::vector<HWND>& LiveRegionEvents() {
  static std::vector<HWND> events;
  return events;
}

void CALLBACK OnLiveRegionChanged(HWINEVENTHOOK, DWORD, HWND window, LONG, LONG, DWORD, DWORD) {
  LiveRegionEvents().push_back(window);
}

void HandleMessagesFor(DWORD ms) {
  const ULONGLONG until = GetTickCount64() + ms;
  while (GetTickCount64() < until) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    Sleep(20);
  }
}

std::string AccessibleName(HWND window) {
  IAccessible* accessible = nullptr;
  HRESULT result =
      AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                 reinterpret_cast<void**>(&accessible));
  std::string how = "from window";
  if (FAILED(result) || !accessible) {
    result = CreateStdAccessibleObject(window, OBJID_CLIENT, IID_IAccessible,
                                       reinterpret_cast<void**>(&accessible));
    how = "standard";
  }
  if (FAILED(result) || !accessible) {
    char text[64];
    std::snprintf(text, sizeof text, "unavailable (0x%08lX)", static_cast<unsigned long>(result));
    return text;
  }
  VARIANT self;
  VariantInit(&self);
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  BSTR name = nullptr;
  std::string out = "none";
  result = accessible->get_accName(self, &name);
  if (result == S_OK && name) out = OneLine(name);
  SysFreeString(name);
  accessible->Release();
  return out + " [" + how + "]";
}

struct ToolsPage {
  HWND field;
  HWND list;
};

ToolsPage ReadToolsPage(HWND page) {
  HWND field = FindWindowExW(page, nullptr, L"Edit", nullptr);
  if (!field) Fail(L"the tools page has no field");
  HWND label = GetWindow(field, GW_HWNDPREV);
  HWND browse = GetWindow(field, GW_HWNDNEXT);
  HWND list = browse ? GetWindow(browse, GW_HWNDNEXT) : nullptr;
  if (!label || !list) Fail(L"the tools page's controls are not label, field, button, list");
  std::printf("field-label: %s %s\n", Narrow(ClassOf(label)).c_str(),
              OneLine(TextOf(label)).c_str());
  std::printf("field-name: %s\n", AccessibleName(field).c_str());
  std::printf("list-name: %s\n", AccessibleName(list).c_str());
  return {field, list};
}

void TypeFolder(const ToolsPage& tools, const std::wstring& folder) {
  LiveRegionEvents().clear();
  SetText(tools.field, folder);
  HandleMessagesFor(kEventsMs);
  std::size_t count = 0;
  for (HWND window : LiveRegionEvents()) count += window == tools.list;
  std::printf("list: %s\n", OneLine(TextOf(tools.list)).c_str());
  std::printf("list-events: %zu\n", count);
  std::fflush(stdout);
}

// Which page the installer shows once it has handled the answer: a message answered by its
// window means the leave function, and a change of page it made, are done.
void AfterBox(DWORD pid, HWND toolsPage) {
  DWORD_PTR answer = 0;
  if (HWND shown = Wizard(pid))
    SendMessageTimeoutW(shown, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, kMessageMs, &answer);
  HWND wizard = Wizard(pid);
  std::printf("after-box: %s\n",
              wizard && PageOf(wizard) == toolsPage ? "tools page" : "another page");
  std::fflush(stdout);
}

PROCESS_INFORMATION Start(const std::wstring& program) {
  const std::optional<PROCESS_INFORMATION> process = ventrel::probe::StartProgram(program);
  if (!process)
    Fail(L"cannot start " + program + L" (error " + std::to_wstring(GetLastError()) + L")");
  return *process;
}

BOOL CALLBACK FindTitled(HWND window, LPARAM param) {
  auto* search = reinterpret_cast<std::pair<const std::wstring*, HWND>*>(param);
  wchar_t text[256] = {};
  GetWindowTextW(window, text, 256);
  if (IsWindowVisible(window) && *search->first == text) {
    search->second = window;
    return FALSE;
  }
  return TRUE;
}

// The program the finish page started: its window, folder and parent; then closed.
void CheckStartedProgram(const std::wstring& title, DWORD installerPid) {
  std::pair<const std::wstring*, HWND> search{&title, nullptr};
  WaitUntil(
      [&] {
        search.second = nullptr;
        EnumWindows(FindTitled, reinterpret_cast<LPARAM>(&search));
        return search.second != nullptr;
      },
      kPageSeconds, L"a window titled \"" + title + L"\" from the finish page's start");
  HWND window = search.second;
  const DWORD pid = ProcessOf(window);
  HANDLE process =
      OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, pid);
  if (!process) Fail(L"cannot open the started program's process");
  RECT client{};
  GetClientRect(window, &client);
  std::printf("program-window: %ldx%ld\n", client.right - client.left, client.bottom - client.top);
  std::printf("program-workdir: %s\n", Narrow(ventrel::probe::WorkingFolderOf(process)).c_str());
  std::printf("program-parent: %s\n",
              ventrel::probe::ParentOf(pid) == installerPid ? "installer" : "other");
  std::fflush(stdout);
  PostMessageW(window, WM_CLOSE, 0, 0);
  const bool ended = WaitForSingleObject(process, kPageSeconds * 1000) == WAIT_OBJECT_0;
  if (!ended) TerminateProcess(process, 1);
  CloseHandle(process);
  if (!ended) Fail(L"the started program did not end after its window was closed");
}

void WalkInstaller(const std::vector<std::wstring>& args) {
  const std::wstring& installer = args[0];
  const std::wstring& toolsFolder = args[1];
  const std::wstring& emptyFolder = args[2];
  const std::wstring& readme = args[3];
  const std::wstring& title = args[4];

  PROCESS_INFORMATION process = Start(installer);
  const DWORD pid = process.dwProcessId;
  try {
    Step step = AwaitPageAfter(pid, nullptr, kPageSeconds, L"the welcome page");
    PrintPage("welcome", step);
    Press(step.wizard, kNextButton);
    step = AwaitPageAfter(pid, step.page, kPageSeconds, L"the page for whom to install");
    PrintPage("scope", step);
    Press(step.wizard, kNextButton);
    step = AwaitPageAfter(pid, step.page, kPageSeconds, L"the folder page");
    PrintPage("folder", step);
    Press(step.wizard, kNextButton);
    step = AwaitPageAfter(pid, step.page, kPageSeconds, L"the tools page");
    PrintPage("tools", step);

    HWINEVENTHOOK hook =
        SetWinEventHook(EVENT_OBJECT_LIVEREGIONCHANGED, EVENT_OBJECT_LIVEREGIONCHANGED, nullptr,
                        OnLiveRegionChanged, pid, 0, WINEVENT_OUTOFCONTEXT);
    const ToolsPage tools = ReadToolsPage(step.page);

    std::printf("action: a folder without tools, then Next\n");
    TypeFolder(tools, emptyFolder);
    Press(step.wizard, kNextButton);
    AnswerBoxWithEnter(pid, step.wizard, L"the box about a folder without tools");
    AfterBox(pid, step.page);

    std::printf("action: an empty field, then Enter\n");
    TypeFolder(tools, L"");
    PressEnter(tools.field);
    AnswerBoxWithEnter(pid, step.wizard, L"the box about an empty field");
    AfterBox(pid, step.page);

    std::printf("action: the tools folder, then Next\n");
    TypeFolder(tools, toolsFolder);
    if (hook) UnhookWinEvent(hook);
    Press(step.wizard, kNextButton);
    step =
        AwaitPageAfter(pid, step.page, kInstallSeconds, L"the install to end on the report page");
    PrintPage("report", step);
    Press(step.wizard, kNextButton);
    step = AwaitPageAfter(pid, step.page, kPageSeconds, L"the finish page");
    PrintPage("finish", step);

    std::printf("action: LEIA-ME.txt deleted, then Concluir\n");
    if (!DeleteFileW(readme.c_str())) Fail(L"cannot delete " + readme);
    Press(step.wizard, kNextButton);
    AnswerBoxWithEnter(pid, step.wizard, L"the box saying LEIA-ME.txt could not be opened");
    if (WaitForSingleObject(process.hProcess, kPageSeconds * 1000) != WAIT_OBJECT_0)
      Fail(L"the installer did not end after its finish page");
    CloseHandle(process.hProcess);
    process.hProcess = nullptr;
    CheckStartedProgram(title, pid);
  } catch (...) {
    if (process.hProcess) {
      TerminateProcess(process.hProcess, 1);
      CloseHandle(process.hProcess);
    }
    throw;
  }
}

void WalkUninstaller(const std::wstring& uninstaller) {
  // The uninstaller starts a copy of itself and ends; the copy shows the pages.
  PROCESS_INFORMATION process = Start(uninstaller);
  CloseHandle(process.hProcess);
  Step step = AwaitPageAfter(0, nullptr, kPageSeconds, L"the uninstaller's first page");
  PrintPage("confirm", step);
  Press(step.wizard, kNextButton);
  step = AwaitPageAfter(0, step.page, kPageSeconds, L"the uninstaller's tools page");
  PrintPage("removal", step);
  Press(step.wizard, kNextButton);
  step = AwaitPageAfter(0, step.page, kInstallSeconds, L"the uninstaller's finish page");
  PrintPage("finish", step);
  Press(step.wizard, kNextButton);
  WaitUntil([] { return Wizard(0) == nullptr; }, kPageSeconds,
            L"the uninstaller's window to close");
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  try {
    const std::vector<std::wstring> args(argv + 1, argv + argc);
    if (CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED) < 0) Fail(L"cannot initialise COM");
    if (args.size() == 6 && args[0] == L"install") {
      WalkInstaller({args.begin() + 1, args.end()});
    } else if (args.size() == 2 && args[0] == L"uninstall") {
      WalkUninstaller(args[1]);
    } else {
      Fail(
          L"usage: installer_walk install <installer> <tools> <folder without tools> "
          L"<LEIA-ME.txt> <title> | installer_walk uninstall <Uninstall.exe>");
    }
    CoUninitialize();
    return 0;
  } catch (const std::exception& error) {
    std::fflush(stdout);
    std::fprintf(stderr, "installer_walk: %s\n", error.what());
    return 1;
  }
}
