/*
 * Runs a program through CreateProcessW with three inheritable handles as its standard streams,
 * waits for it up to the limit, then collects its output. Arguments are joined into one quoted
 * command line, since Windows passes no argument array. Output is read after the program has
 * ended, from the capture files or from the pipe. The child gets this process's environment, so
 * variables have to be set before the run.
 */
#include <windows.h>

#include <fstream>
#include <iterator>

#include "files/windows_text_win32.h"
#include "tests/cli/run_cli.h"

namespace ventrel::testing {

namespace {

// Quoted by the C runtime's rules, so the program's argv holds the text unchanged.
std::wstring QuoteArgument(const std::wstring& text) {
  // Empty text must be quoted too, or the argument would vanish from the command line.
  if (!text.empty() && text.find_first_of(L" \t\n\v\"") == std::wstring::npos) return text;
  std::wstring quoted = L"\"";
  std::size_t backslashes = 0;
  for (const wchar_t c : text) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    if (c == L'"') {
      // Backslashes are special only before a quote: each is doubled and one more escapes the
      // quote itself. One backslash and a quote become three backslashes and a quote.
      quoted.append(backslashes * 2 + 1, L'\\');
    } else {
      quoted.append(backslashes, L'\\');
    }
    backslashes = 0;
    quoted += c;
  }
  quoted.append(backslashes * 2, L'\\');
  return quoted + L"\"";
}

HANDLE OpenForChild(const std::filesystem::path& path, bool write) {
  // The TRUE makes the handle inheritable; without it the child could not use it as a standard
  // stream.
  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  return CreateFileW(path.c_str(), write ? GENERIC_WRITE : GENERIC_READ,
                     FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                     write ? CREATE_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// As `>>` opens it: every write lands at the end, what the file holds stays.
HANDLE OpenForChildToAppend(const std::filesystem::path& path) {
  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  return CreateFileW(path.c_str(), FILE_APPEND_DATA | SYNCHRONIZE,
                     FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, OPEN_ALWAYS,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
}

std::string ReadWhole(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

ProgramRun RunProgram(const std::filesystem::path& program,
                      const std::vector<std::string>& arguments,
                      const std::filesystem::path& captureFolder, std::chrono::milliseconds limit,
                      const ProgramStreams& streams) {
  ProgramRun run;
  const std::filesystem::path outPath = captureFolder / "stdout";
  const std::filesystem::path errPath = captureFolder / "stderr";

  // CreateProcessW gets no separate program name below and takes it from this first token, so a
  // path with spaces depends on the quoting.
  std::wstring commandLine = QuoteArgument(program.wstring());
  for (const std::string& argument : arguments)
    commandLine += L" " + QuoteArgument(Widen(argument));

  const HANDLE input =
      OpenForChild(streams.input.empty() ? std::filesystem::path(L"NUL") : streams.input, false);
  // No full device here. A closed output is played by a handle opened for reading only: Wine
  // hands a program without a standard output handle one of its own, so a missing handle would
  // not show the failure; every write to this one fails, as it would to a closed one.
  const bool capture = streams.out == ProgramStreams::Out::kCapture;
  HANDLE output = nullptr;
  if (capture) {
    output = streams.append ? OpenForChildToAppend(outPath) : OpenForChild(outPath, true);
  } else if (streams.out != ProgramStreams::Out::kPipe &&
             streams.out != ProgramStreams::Out::kGone) {
    // Opening for reading needs an existing file, so this creates it, or empties an old one, and
    // closes it at once.
    CloseHandle(OpenForChild(outPath, true));
    output = OpenForChild(outPath, false);
  }
  // A pipe large enough for anything the program prints, read once it has ended.
  HANDLE pipeRead = nullptr;
  if (streams.out == ProgramStreams::Out::kPipe || streams.out == ProgramStreams::Out::kGone) {
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    if (!CreatePipe(&pipeRead, &output, &inherit, 1 << 20)) return run;
    // CreatePipe made both ends inheritable. The reading end is kept out of the child, which would
    // otherwise be a reader of its own output.
    SetHandleInformation(pipeRead, HANDLE_FLAG_INHERIT, 0);
    if (streams.out == ProgramStreams::Out::kGone) {
      CloseHandle(pipeRead);
      pipeRead = nullptr;
    }
  }
  const HANDLE error = streams.append ? OpenForChildToAppend(errPath) : OpenForChild(errPath, true);
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = input;
  startup.hStdOutput = output;
  startup.hStdError = error;
  PROCESS_INFORMATION process{};
  const bool created = input != INVALID_HANDLE_VALUE && output != INVALID_HANDLE_VALUE &&
                       error != INVALID_HANDLE_VALUE &&
                       CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE,
                                      CREATE_NO_WINDOW, nullptr, nullptr, &startup, &process);
  // The child has its own copies by now. Keeping the pipe's writing end open here would stop the
  // pipe from ever counting as closed.
  for (const HANDLE handle : {input, output, error})
    if (handle != INVALID_HANDLE_VALUE && handle != nullptr) CloseHandle(handle);
  if (!created) {
    if (pipeRead != nullptr) CloseHandle(pipeRead);
    return run;
  }
  run.started = true;

  // Any result but a finished process counts as timed out, a failed wait included.
  if (WaitForSingleObject(process.hProcess, static_cast<DWORD>(limit.count())) != WAIT_OBJECT_0) {
    TerminateProcess(process.hProcess, 1);
    // TerminateProcess only starts the ending, so up to ten seconds are given for it before the
    // output is read.
    WaitForSingleObject(process.hProcess, 10000);
    run.timedOut = true;
  }
  DWORD code = 0;
  // Codes above the int range turn negative: 0xC0000005, an access violation, becomes -1073741819.
  if (!run.timedOut && GetExitCodeProcess(process.hProcess, &code))
    run.exitCode = static_cast<int>(code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  if (capture) run.out = ReadWhole(outPath);
  if (pipeRead != nullptr) {
    char buffer[4096];
    DWORD waiting = 0;
    DWORD got = 0;
    // ReadFile would block on an empty pipe while another process still held the writing end, so
    // each read first checks that bytes are waiting.
    while (PeekNamedPipe(pipeRead, nullptr, 0, nullptr, &waiting, nullptr) && waiting > 0 &&
           ReadFile(pipeRead, buffer, sizeof buffer, &got, nullptr) && got > 0)
      run.out.append(buffer, got);
    CloseHandle(pipeRead);
  }
  run.err = ReadWhole(errPath);
  return run;
}

void SetEnvironment(const std::string& name, const std::string& value) {
  SetEnvironmentVariableW(Widen(name).c_str(), Widen(value).c_str());
}

}  // namespace ventrel::testing
