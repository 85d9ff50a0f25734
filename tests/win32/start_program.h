// How the Windows probes start a program.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace ventrel::probe {

// Starts `program`, its quoted path for a command line, and closes its thread's handle; the
// process handle is the caller's. None when it does not start, the reason left for GetLastError.
inline std::optional<PROCESS_INFORMATION> StartProgram(const std::wstring& program) {
  std::wstring commandLine = L"\"" + program + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      nullptr, &startup, &process))
    return std::nullopt;
  CloseHandle(process.hThread);
  return process;
}

}  // namespace ventrel::probe
