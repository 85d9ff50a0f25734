/*
 * Answers the tests' questions about processes, handles and paths through the Win32 API, keeping
 * no state between calls.
 */
#include <windows.h>

#include <string>

#include "tests/link/support.h"

namespace linktest {

std::string OwnDirectory() {
  char path[MAX_PATH];
  const DWORD size = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string text(path, size);
  // Cuts at the last separator of either kind, so C:\a\b.exe gives C:\a without a trailing
  // backslash.
  return text.substr(0, text.find_last_of("\\/"));
}

std::string InDirectory(const std::string& dir, const std::string& name) {
  return dir + "\\" + name;
}

ventrel::ToolRequest KillByImageName(const std::string& name) {
  return {"c:\\windows\\system32\\cmd.exe", {"/c taskkill /f /im " + name}};
}

long OpenHandleCount() {
  DWORD count = 0;
  GetProcessHandleCount(GetCurrentProcess(), &count);
  return static_cast<long>(count);
}

bool ProcessEnds(long pid, std::chrono::milliseconds bound) {
  const HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(pid));
  // A process number no longer in use cannot be opened, which counts as ended.
  if (process == nullptr) return true;
  const bool ended =
      WaitForSingleObject(process, static_cast<DWORD>(bound.count())) == WAIT_OBJECT_0;
  CloseHandle(process);
  return ended;
}

std::string SeenCommandLine(const std::string& commandLine) { return commandLine; }

}  // namespace linktest
