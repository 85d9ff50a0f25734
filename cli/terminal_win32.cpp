#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <algorithm>
#include <atomic>
#include <string>

#include "cli/terminal.h"
#include "files/file_error.h"
#include "files/handle_io_win32.h"
#include "files/windows_text_win32.h"

namespace ventrel::cli {

namespace {

// A console takes UTF-16 whatever its code page; a file or a pipe gets the UTF-8 bytes.
// A pipe whose reader went away.
bool ReaderGone(DWORD error) { return error == ERROR_NO_DATA || error == ERROR_BROKEN_PIPE; }

std::optional<WriteFailure> Write(DWORD which, std::string_view text) {
  const HANDLE handle = GetStdHandle(which);
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE)
    return WriteFailure(SystemMessage(ERROR_INVALID_HANDLE));
  DWORD mode = 0;
  if (GetConsoleMode(handle, &mode)) {
    const std::wstring wide = Widen(text);
    std::size_t at = 0;
    while (at < wide.size()) {
      DWORD done = 0;
      const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(wide.size() - at, 8192));
      if (!WriteConsoleW(handle, wide.data() + at, chunk, &done, nullptr))
        return WriteFailure(SystemMessage(GetLastError()));
      if (done == 0) return WriteFailure(SystemMessage(ERROR_WRITE_FAULT));
      at += done;
    }
    return std::nullopt;
  }
  if (const DWORD error = WriteAll(handle, text))
    return WriteFailure(SystemMessage(error), ReaderGone(error));
  return std::nullopt;
}

}  // namespace

// The C runtime's argv is in the ANSI code page; the wide command line holds every character.
std::vector<std::string> Utf8Arguments(int argc, char** argv) {
  int count = 0;
  LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (wide == nullptr) return std::vector<std::string>(argv, argv + argc);
  std::vector<std::string> arguments;
  for (int i = 0; i < count; ++i) arguments.push_back(Narrow(wide[i]));
  LocalFree(wide);
  return arguments;
}

// Windows hands out no closed standard handle for a file to take: nothing to hold.
void GuardStandardStreams() {}

std::optional<WriteFailure> WriteStandardOutput(std::string_view text) {
  return Write(STD_OUTPUT_HANDLE, text);
}
std::optional<WriteFailure> WriteStandardError(std::string_view text) {
  return Write(STD_ERROR_HANDLE, text);
}

std::string ReadStandardInput(std::size_t limit) {
  const auto fail = [](DWORD error, FileProblem problem) {
    throw FileError(FileError::Action::kOpen, "-", SystemMessage(error), problem);
  };
  const HANDLE handle = GetStdHandle(STD_INPUT_HANDLE);
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE)
    fail(ERROR_INVALID_HANDLE, FileProblem::kOther);
  std::string bytes;
  if (const DWORD error = ReadUpTo(handle, limit, bytes)) {
    fail(error, error == ERROR_FILE_TOO_LARGE ? FileProblem::kTooLarge : FileProblem::kOther);
  }
  return bytes;
}

namespace {

// The console's handler runs on a thread of its own and reaches nothing else: what it requests
// and what it saw live here, and only here.
std::atomic<const Interruption*> target{nullptr};
std::atomic<bool> received{false};

// How a console program ends on Ctrl+C.
constexpr UINT kControlCExit = 0xC000013A;

BOOL WINAPI Interrupt(DWORD) {
  received = true;
  if (const Interruption* interruption = target.load()) interruption->Request();
  // Taken: for a closing console the system still ends us, and the tools' jobs go with us.
  return TRUE;
}

}  // namespace

InterruptingSignals::InterruptingSignals(const Interruption* interruption) {
  if (interruption == nullptr) return;
  target = interruption;
  installed_ = SetConsoleCtrlHandler(Interrupt, TRUE) != FALSE;
}

InterruptingSignals::~InterruptingSignals() {
  if (installed_) SetConsoleCtrlHandler(Interrupt, FALSE);
  target = nullptr;
}

void EndByInterruptingSignal() {
  if (received) ExitProcess(kControlCExit);
}

}  // namespace ventrel::cli
