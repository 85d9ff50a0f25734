// Pictures of the installer's and the uninstaller's pages, for the documentation: starts the
// installer, goes through its pages as a user would (typing the tools folder into its page),
// saves each page as <out dir>/installer-<n>-<page>.png, then opens the uninstaller and saves
// its pages while it uninstalls, keeping the tools. Every wait has a bound; a failure prints why
// and exits 1.
//
//   installer_screenshots <installer.exe> <tools folder> <out dir>
#include <windows.h>

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <cwchar>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "tests/win32/start_program.h"

namespace {

constexpr DWORD kPollMs = 100;
constexpr DWORD kPageSeconds = 30;
constexpr DWORD kInstallSeconds = 180;
// Time for a new page to finish drawing before it is taken.
constexpr DWORD kSettleMs = 800;
constexpr int kNextButton = 1;

[[noreturn]] void Fail(const std::string& message) { throw std::runtime_error(message); }

void WaitUntil(const std::function<bool()>& done, DWORD seconds, const std::string& what) {
  const ULONGLONG deadline = GetTickCount64() + seconds * 1000ULL;
  while (!done()) {
    if (GetTickCount64() >= deadline)
      Fail("waited " + std::to_string(seconds) + " s in vain for " + what);
    Sleep(kPollMs);
  }
}

bool HasClass(HWND window, const wchar_t* name) {
  wchar_t text[64] = {};
  GetClassNameW(window, text, 64);
  return std::wcscmp(text, name) == 0;
}

BOOL CALLBACK FindDialog(HWND window, LPARAM param) {
  if (IsWindowVisible(window) && HasClass(window, L"#32770")) {
    *reinterpret_cast<HWND*>(param) = window;
    return FALSE;
  }
  return TRUE;
}

// The installer's or the uninstaller's window: the only visible dialog on the desktop.
HWND Wizard() {
  HWND found = nullptr;
  EnumWindows(FindDialog, reinterpret_cast<LPARAM>(&found));
  return found;
}

// The page inside the wizard: a child dialog, made anew for every page.
HWND Page(HWND wizard) {
  HWND found = nullptr;
  EnumChildWindows(wizard, FindDialog, reinterpret_cast<LPARAM>(&found));
  return found;
}

// The next page once it can be left: after the progress page, which goes on by itself, that is
// the page of what was copied.
HWND AwaitPageAfter(HWND previous, const std::string& what) {
  HWND page = nullptr;
  WaitUntil(
      [&] {
        HWND wizard = Wizard();
        page = wizard ? Page(wizard) : nullptr;
        return page && page != previous && IsWindowEnabled(GetDlgItem(wizard, kNextButton));
      },
      kInstallSeconds, what);
  Sleep(kSettleMs);
  return page;
}

void Save(const QString& file) {
  HWND wizard = Wizard();
  if (!wizard) Fail("no wizard window to take for " + file.toStdString());
  RECT frame{};
  GetWindowRect(wizard, &frame);
  const QPixmap picture = QGuiApplication::primaryScreen()->grabWindow(
      0, frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top);
  if (picture.isNull() || !picture.save(file)) Fail("cannot save " + file.toStdString());
  std::printf("%s\n", file.toUtf8().constData());
}

void Press(int id) {
  HWND button = GetDlgItem(Wizard(), id);
  if (!button) Fail("the wizard has no button " + std::to_string(id));
  PostMessageW(button, BM_CLICK, 0, 0);
}

struct ChildSearch {
  const wchar_t* className;
  std::function<void(HWND)> visit;
};

BOOL CALLBACK VisitChild(HWND window, LPARAM param) {
  auto* search = reinterpret_cast<ChildSearch*>(param);
  if (HasClass(window, search->className)) search->visit(window);
  return TRUE;
}

void ForEachChild(HWND parent, const wchar_t* className, std::function<void(HWND)> visit) {
  ChildSearch search{className, std::move(visit)};
  EnumChildWindows(parent, VisitChild, reinterpret_cast<LPARAM>(&search));
}

HANDLE Start(const std::wstring& program) {
  const std::optional<PROCESS_INFORMATION> process = ventrel::probe::StartProgram(program);
  if (!process) Fail("cannot start the program (error " + std::to_string(GetLastError()) + ")");
  return process->hProcess;
}

void AwaitNoWizard(const std::string& what) {
  WaitUntil([] { return Wizard() == nullptr; }, kPageSeconds, what);
}

void Run(const std::wstring& installer, const std::wstring& tools, const QString& out) {
  HANDLE process = Start(installer);
  HWND page = AwaitPageAfter(nullptr, "the installer's first page");
  Save(out + "/installer-1-welcome.png");
  Press(kNextButton);
  page = AwaitPageAfter(page, "the page for whom to install");
  Save(out + "/installer-2-scope.png");
  Press(kNextButton);
  page = AwaitPageAfter(page, "the folder page");
  Save(out + "/installer-3-folder.png");
  Press(kNextButton);
  page = AwaitPageAfter(page, "the board-tools page");
  ForEachChild(page, L"Edit", [&](HWND edit) { SetWindowTextW(edit, tools.c_str()); });
  Sleep(kSettleMs);
  Save(out + "/installer-4-board-tools.png");
  Press(kNextButton);
  page = AwaitPageAfter(page, "the install to end on the page of what was copied");
  Save(out + "/installer-5-tools-report.png");
  Press(kNextButton);
  page = AwaitPageAfter(page, "the finish page");
  Save(out + "/installer-6-finish.png");
  // Neither the text nor the program is opened at the end.
  ForEachChild(page, L"Button", [](HWND box) { SendMessageW(box, BM_SETCHECK, BST_UNCHECKED, 0); });
  Press(kNextButton);
  if (WaitForSingleObject(process, kPageSeconds * 1000) != WAIT_OBJECT_0)
    Fail("the installer did not end");
  CloseHandle(process);
  AwaitNoWizard("the installer's window to close");

  wchar_t folder[MAX_PATH] = {};
  ExpandEnvironmentStringsW(L"%LOCALAPPDATA%\\Programs\\Ventrel\\Uninstall.exe", folder, MAX_PATH);
  // The uninstaller starts a copy of itself and ends; the copy shows the pages.
  CloseHandle(Start(folder));
  page = AwaitPageAfter(nullptr, "the uninstaller's first page");
  Save(out + "/uninstaller-1-confirm.png");
  Press(kNextButton);
  page = AwaitPageAfter(page, "the uninstaller's board-tools page");
  Save(out + "/uninstaller-2-board-tools.png");
  Press(kNextButton);
  page = AwaitPageAfter(page, "the uninstall to end on the uninstaller's finish page");
  Save(out + "/uninstaller-3-finish.png");
  Press(kNextButton);
  AwaitNoWizard("the uninstaller's window to close");
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() != 4) {
    std::fprintf(stderr, "usage: installer_screenshots <installer.exe> <tools folder> <out dir>\n");
    return 1;
  }
  try {
    Run(args[1].toStdWString(), args[2].toStdWString(), args[3]);
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "installer_screenshots: %s\n", error.what());
    return 1;
  }
}
