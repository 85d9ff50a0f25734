/*
 * Gives the test helper its Windows side: raw output, the command line as UTF-8, a copy of itself
 * on the same standard handles, and an abrupt end. Text crosses between UTF-8 and UTF-16 at the
 * system calls.
 */
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/link/helper.h"

namespace linkhelper {

void UseBinaryOutput() {
  // In text mode each line feed would go out as two bytes, so the 256 bytes of --bytes would
  // arrive as 257.
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
}

std::string CommandLineSeen(int, char**) {
  const wchar_t* line = GetCommandLineW();
  const int size = WideCharToMultiByte(CP_UTF8, 0, line, -1, nullptr, 0, nullptr, nullptr);
  // The size includes the closing zero: "ab" gives 3, and the resize below leaves 2. A failed
  // conversion gives 0, and the single byte held instead shrinks to an empty text.
  std::string text(static_cast<std::size_t>(size > 0 ? size : 1), '\0');
  WideCharToMultiByte(CP_UTF8, 0, line, -1, text.data(), size, nullptr, nullptr);
  text.resize(text.size() - 1);
  return text;
}

bool SpawnSelf(const std::vector<std::string>& actions) {
  wchar_t self[MAX_PATH];
  if (GetModuleFileNameW(nullptr, self, MAX_PATH) == 0) return false;
  std::wstring line = L"\"" + std::wstring(self) + L"\"";
  for (const std::string& action : actions) {
    const int size =
        MultiByteToWideChar(CP_UTF8, 0, action.data(), static_cast<int>(action.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, action.data(), static_cast<int>(action.size()), wide.data(),
                        size);
    line += L" \"" + wide + L"\"";
  }
  // CreateProcessW may write into the command line, so it gets a writable copy ending in zero.
  std::vector<wchar_t> writable(line.begin(), line.end());
  writable.push_back(L'\0');
  STARTUPINFOW startup;
  ZeroMemory(&startup, sizeof startup);
  startup.cb = sizeof startup;
  // The handles below count only with this flag, and the child can use them only if handles are
  // inherited, hence TRUE in the call.
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
  startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION info{};
  if (!CreateProcessW(self, writable.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr,
                      nullptr, &startup, &info))
    return false;
  // Closing these handles does not end the child, which runs on by itself.
  CloseHandle(info.hThread);
  CloseHandle(info.hProcess);
  return true;
}

long OwnProcessId() { return static_cast<long>(GetCurrentProcessId()); }

std::string OpenDescriptors() { return {}; }

void Crash() {
  TerminateProcess(GetCurrentProcess(), static_cast<UINT>(EXCEPTION_ACCESS_VIOLATION));
  ExitProcess(static_cast<UINT>(EXCEPTION_ACCESS_VIOLATION));
}

}  // namespace linkhelper
