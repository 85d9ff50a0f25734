/*
 * Starts programs with CreateProcessW and uses the process handle to wait for them, read their
 * exit code or end them. StuckOutputRun fills a pipe before the start, hands its write end over as
 * standard output and holds the read end open without reading. The process handle in Parts is set
 * once the program has started and cleared by End once it has ended, so null means there is
 * nothing left to end.
 */
#include <windows.h>

#include <string>
#include <vector>

#include "tests/e2e/run_program.h"

namespace ventrel::testing {

int RunForExitCode(const std::filesystem::path& program) {
  // The quotes keep a path with spaces in one piece; the string is not const because
  // CreateProcessW may write into its buffer.
  std::wstring commandLine = L"\"" + program.wstring() + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process)) {
    return -1;
  }
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = 0;
  const BOOL known = GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  // Codes above 0x7FFFFFFF come out negative: 0xC0000135 becomes -1073741515.
  return known ? static_cast<int>(code) : -1;
}

void SetEnvironment(const std::string& name, const std::string& value) {
  SetEnvironmentVariableA(name.c_str(), value.c_str());
}

std::string NotAProgramReason(const std::string& program) {
  wchar_t text[512];
  // IGNORE_INSERTS leaves a %1 in the text as it stands, to be replaced with the program's name
  // below, after the line break at the end is trimmed.
  DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                                ERROR_BAD_EXE_FORMAT, 0, text, 512, nullptr);
  while (length > 0 && text[length - 1] <= L' ') --length;
  const int size =
      WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), nullptr, 0, nullptr, nullptr);
  std::string reason(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), reason.data(), size, nullptr,
                      nullptr);
  if (const auto at = reason.find("%1"); at != std::string::npos) reason.replace(at, 2, program);
  return reason;
}

// STATUS_DLL_NOT_FOUND, before the program's main has run.
BrokenSendEnd ExpectedBrokenSendEnd() { return {0xC0000135, 0}; }

namespace {

// Writes until the pipe takes nothing more, so no room is left at all.
bool FillPipe(HANDLE pipe) {
  DWORD mode = PIPE_READMODE_BYTE | PIPE_NOWAIT;
  if (!SetNamedPipeHandleState(pipe, &mode, nullptr, nullptr)) return false;
  std::vector<char> block(4096, 'x');
  DWORD wrote = 0;
  bool wroteSome = false;
  // With PIPE_NOWAIT a write to a full pipe can succeed with 0 bytes written, so the count ends
  // each loop as well as a failure does; single bytes then fill what the blocks left.
  for (const DWORD size : {static_cast<DWORD>(block.size()), DWORD{1}}) {
    while (WriteFile(pipe, block.data(), size, &wrote, nullptr) && wrote > 0) wroteSome = true;
  }
  // The program's writes must block, not fail.
  mode = PIPE_READMODE_BYTE | PIPE_WAIT;
  return wroteSome && SetNamedPipeHandleState(pipe, &mode, nullptr, nullptr);
}

}  // namespace

struct StuckOutputRun::Parts {
  HANDLE readEnd = nullptr;
  HANDLE writeEnd = nullptr;
  HANDLE process = nullptr;
};

StuckOutputRun::StuckOutputRun(const std::filesystem::path& program) : parts_(new Parts) {
  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  if (!CreatePipe(&parts_->readEnd, &parts_->writeEnd, &inherit, 1024)) return;
  // CreatePipe made both ends inheritable; the program needs only the write end, so the read end
  // is kept to this process.
  SetHandleInformation(parts_->readEnd, HANDLE_FLAG_INHERIT, 0);
  if (!FillPipe(parts_->writeEnd)) return;
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = parts_->writeEnd;
  startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  std::wstring commandLine = L"\"" + program.wstring() + L"\"";
  PROCESS_INFORMATION process{};
  if (CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr,
                     nullptr, &startup, &process)) {
    CloseHandle(process.hThread);
    parts_->process = process.hProcess;
  }
}

StuckOutputRun::~StuckOutputRun() {
  End();
  if (parts_->readEnd != nullptr) CloseHandle(parts_->readEnd);
  if (parts_->writeEnd != nullptr) CloseHandle(parts_->writeEnd);
}

bool StuckOutputRun::Started() const { return parts_->process != nullptr; }

bool StuckOutputRun::End() {
  if (parts_->process == nullptr) return true;
  TerminateProcess(parts_->process, 1);
  // On a timeout the handle is kept, so a later End, such as the destructor's, tries again.
  if (WaitForSingleObject(parts_->process, 10000) != WAIT_OBJECT_0) return false;
  CloseHandle(parts_->process);
  parts_->process = nullptr;
  return true;
}

}  // namespace ventrel::testing
