#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>
#include <winternl.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "files/windows_text_win32.h"
#include "link/process.h"
#include "link/run_policy.h"
#include "link/runner.h"
#include "link/runner_win32.h"

namespace ventrel {
namespace {

using process::Clock;

constexpr DWORD kPipeBuffer = 1024;
// Longest pause between passes while the pipe stays empty. Each pass costs a few calls to the
// system, which under Wine are costly; a tool's end still wakes the wait at once, and only a tool
// that fills the pipe after a long silence waits this long, once.
constexpr DWORD kMaxIdleWait = 50;
// The wait for a tool or program ended by force, as the system takes it.
constexpr DWORD kForcedEndWaitMs = static_cast<DWORD>(process::kForcedEndWait.count());

class Handle {
 public:
  Handle() = default;
  explicit Handle(HANDLE h) : h_(h) {}
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  ~Handle() { Reset(); }
  HANDLE Get() const { return h_; }
  HANDLE Release() { return std::exchange(h_, nullptr); }
  HANDLE* Out() {
    Reset();
    return &h_;
  }
  void Reset(HANDLE h = nullptr) {
    if (h_ != nullptr && h_ != INVALID_HANDLE_VALUE) CloseHandle(h_);
    h_ = h;
  }

 private:
  HANDLE h_ = nullptr;
};

// Without its line end and any blank before it; empty when there is no entry.
std::string Trimmed(const std::optional<std::string>& entry) {
  std::string text = entry.value_or(std::string());
  while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.pop_back();
  return text;
}

// The system's text for an error code, in the user's language, without its line end. Texts such
// as the one for a file that is no program name it as "%1".
std::string SystemReason(DWORD code, const std::string& program) {
  std::string reason = Trimmed(SystemTableEntry(code));
  if (const auto at = reason.find("%1"); at != std::string::npos) reason.replace(at, 2, program);
  return reason.empty() ? "erro " + std::to_string(code) : reason;
}

// Not found is the missing-file case; everything else is a tool that is there but will not start.
std::string StartFailure(DWORD code, const std::string& program) {
  return code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND ? std::string()
                                                                      : SystemReason(code, program);
}

// The system's text for the status of an abnormal end: ntdll's own text when it is whole, else
// the text of the error code the status maps to, else the number. ntdll's texts for a missing DLL
// or a crash carry inserts (the DLL's name, addresses) that an exit status cannot fill.
std::string StatusText(DWORD status) {
  std::string text = Trimmed(ModuleTableEntry(GetModuleHandleW(L"ntdll.dll"), status));
  if (!text.empty() && text.find('%') == std::string::npos) return text;
  const ULONG dosError = RtlNtStatusToDosError(static_cast<NTSTATUS>(status));
  if (dosError != ERROR_MR_MID_NOT_FOUND) {
    text = Trimmed(SystemTableEntry(dosError));
    if (!text.empty() && text.find('%') == std::string::npos) return text;
  }
  char hex[16];
  std::snprintf(hex, sizeof hex, "0x%08lX", static_cast<unsigned long>(status));
  return hex;
}

// An exit status of the error class (0xC0000000) is how Windows ends a process that crashed or
// could not load, before or after its main ran.
bool IsAbnormalStatus(DWORD status) { return (status & 0xC0000000u) == 0xC0000000u; }

BOOL ReadPipe(HANDLE pipe, void* buffer, DWORD size, DWORD* got) {
  return ReadFile(pipe, buffer, size, got, nullptr);
}

// Replaces a handle by an inheritable duplicate of itself, for the tool's side of a pipe.
bool MakeInheritable(Handle& handle) {
  const HANDLE self = GetCurrentProcess();
  HANDLE copy = nullptr;
  if (!DuplicateHandle(self, handle.Get(), self, &copy, 0, TRUE, DUPLICATE_SAME_ACCESS))
    return false;
  handle.Reset(copy);
  return true;
}

// Bytes waiting in the pipe; nullopt once it is broken or the query fails.
std::optional<DWORD> Waiting(HANDLE pipe) {
  DWORD available = 0;
  if (!PeekNamedPipe(pipe, nullptr, 0, nullptr, &available, nullptr)) return std::nullopt;
  return available;
}

// A job that ends every process in it when its last handle closes, so nothing a tool started
// outlives the run, nor the program that ran it. Null when the system gives none.
HANDLE NewKillOnCloseJob() {
  const HANDLE job = CreateJobObjectW(nullptr, nullptr);
  if (job == nullptr) return nullptr;
  JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
  limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
  if (!SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits)) {
    CloseHandle(job);
    return nullptr;
  }
  return job;
}

// A job holding the process; null where the system refused one, and the process alone is ended.
HANDLE JobFor(HANDLE process) {
  const HANDLE job = NewKillOnCloseJob();
  if (job != nullptr && !AssignProcessToJobObject(job, process)) {
    CloseHandle(job);
    return nullptr;
  }
  return job;
}

void EndJobOrProcess(HANDLE job, HANDLE process) {
  if (job == nullptr || !TerminateJobObject(job, 1)) TerminateProcess(process, 1);
}

// Waits for the process or the interruption, whichever comes first.
void WaitForProcess(HANDLE process, const Interruption* interruption, DWORD wait) {
  if (interruption == nullptr) {
    WaitForSingleObject(process, wait);
    return;
  }
  const HANDLE both[2] = {process, reinterpret_cast<HANDLE>(interruption->Waitable())};
  WaitForMultipleObjects(2, both, FALSE, wait);
}

// A program launched through the shell, in a job of its own; ended with everything it started
// when its owner is done with it.
class OwnedWin32Program final : public OwnedProgram {
 public:
  explicit OwnedWin32Program(HANDLE process) : process_(process), job_(JobFor(process)) {}
  ~OwnedWin32Program() override {
    if (WaitForSingleObject(process_.Get(), 0) == WAIT_OBJECT_0) return;
    EndJobOrProcess(job_.Get(), process_.Get());
    WaitForSingleObject(process_.Get(), kForcedEndWaitMs);
  }

 private:
  Handle process_;
  Handle job_;
};

// A tool in a job of its own. Its output pipe cannot be waited on: it is looked into, and read
// only as far as it holds, so a read never blocks.
class Win32Tool final : public process::Tool {
 public:
  Win32Tool(HANDLE process, HANDLE outputRead, win32::PipeReader read)
      : process_(process), outputRead_(outputRead), job_(JobFor(process)), read_(read) {}

  bool Ended() override { return WaitForSingleObject(process_.Get(), 0) == WAIT_OBJECT_0; }

  process::Read ReadOutput(std::span<char> into, std::size_t& got) override {
    got = 0;
    const std::optional<DWORD> available = Waiting(outputRead_.Get());
    if (!available) return process::Read::Closed;
    if (*available == 0) return process::Read::Empty;
    const auto size = static_cast<DWORD>(std::min<std::size_t>(*available, into.size()));
    DWORD read = 0;
    const BOOL ok = read_(outputRead_.Get(), into.data(), size, &read);
    got = std::min(read, size);
    if (!ok || got == 0) return process::Read::Closed;
    idleWait_ = 0;
    return process::Read::Data;
  }

  void CloseOutput() override { outputRead_.Reset(); }

  // While the pipe is watched, pauses grow as it stays empty, so a sleeping tool costs almost
  // nothing and the first pauses after output stay short.
  void Wait(std::optional<Clock::time_point> until, bool output,
            const Interruption* interruption) override {
    DWORD wait = output ? idleWait_ : INFINITE;
    if (until) {
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(*until - Clock::now());
      wait =
          std::min<DWORD>(wait, static_cast<DWORD>(std::clamp<long long>(left.count(), 0, 60000)));
    }
    WaitForProcess(process_.Get(), interruption, wait);
    idleWait_ = std::min<DWORD>(idleWait_ == 0 ? 1 : idleWait_ * 2, kMaxIdleWait);
  }

  void EndByForce() override { EndJobOrProcess(job_.Get(), process_.Get()); }

  // The job ends them when the tool is released, after the drain.
  void EndLeftovers() override {}

  // The runner's own end by force gives exit code 1, never a status of the abnormal class.
  process::End CollectEnd(bool) override {
    process::End end;
    DWORD status = 0;
    if (GetExitCodeProcess(process_.Get(), &status) && status != STILL_ACTIVE) {
      end.exitCode = status;
      if (IsAbnormalStatus(status)) end.abnormalEnd = StatusText(status);
    }
    return end;
  }

 private:
  Handle process_;
  Handle outputRead_;
  // Declared after the process and the pipe: closed first, it ends whatever the tool left running.
  Handle job_;
  win32::PipeReader read_;
  DWORD idleWait_ = 0;
};

// The tool started suspended until it is in its job, so that nothing it starts escapes the job.
// Throws NotStarted.
std::unique_ptr<process::Tool> StartReadingWith(const ToolRequest& request,
                                                win32::PipeReader read) {
  SECURITY_ATTRIBUTES pipeAttributes{sizeof(SECURITY_ATTRIBUTES), nullptr, FALSE};
  Handle inputRead, inputWrite, outputRead, outputWrite;
  if (!CreatePipe(inputRead.Out(), inputWrite.Out(), &pipeAttributes, kPipeBuffer) ||
      !CreatePipe(outputRead.Out(), outputWrite.Out(), &pipeAttributes, kPipeBuffer) ||
      !MakeInheritable(inputRead) || !MakeInheritable(outputWrite))
    throw process::NotStarted(SystemReason(GetLastError(), request.executable));

  STARTUPINFOW startup;
  ZeroMemory(&startup, sizeof startup);
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = inputRead.Get();
  startup.hStdOutput = outputWrite.Get();
  startup.hStdError = outputWrite.Get();

  std::wstring commandLine = Widen(BuildToolCommandLine(request.executable, request.arguments));
  std::vector<wchar_t> writable(commandLine.begin(), commandLine.end());
  writable.push_back(L'\0');
  SECURITY_ATTRIBUTES processAttributes{sizeof(SECURITY_ATTRIBUTES), nullptr, FALSE};
  SECURITY_ATTRIBUTES threadAttributes{sizeof(SECURITY_ATTRIBUTES), nullptr, FALSE};
  PROCESS_INFORMATION info{};
  const BOOL created = CreateProcessW(
      nullptr, writable.data(), &processAttributes, &threadAttributes, TRUE,
      CREATE_NO_WINDOW | CREATE_UNICODE_ENVIRONMENT | NORMAL_PRIORITY_CLASS | CREATE_SUSPENDED,
      nullptr, nullptr, &startup, &info);
  const DWORD createError = created ? ERROR_SUCCESS : GetLastError();
  // Only the tool holds its ends from here on, so the pipe breaks once it (and whatever it
  // started with them) has ended.
  inputRead.Reset();
  outputWrite.Reset();
  if (!created) throw process::NotStarted(StartFailure(createError, request.executable));
  const Handle thread(info.hThread);
  auto tool = std::make_unique<Win32Tool>(info.hProcess, outputRead.Release(), read);
  ResumeThread(thread.Get());
  inputWrite.Reset();  // nothing is ever written to the tool
  return tool;
}

}  // namespace

std::unique_ptr<process::Tool> process::StartTool(const ToolRequest& request) {
  return StartReadingWith(request, &ReadPipe);
}

RunResult win32::RunAndCaptureReadingWith(const ToolRequest& request,
                                          std::optional<std::chrono::milliseconds> limit,
                                          PipeReader read, const Interruption* interruption) {
  return RunTool([&] { return StartReadingWith(request, read); }, limit, interruption);
}

// Windows runs its own programs: nothing to make ready.
std::optional<RunResult> PrepareToRun(const ToolRequest&, const Interruption*, const StepNotice&) {
  return std::nullopt;
}

bool LaunchDetached(const LaunchRequest& request) {
  const HINSTANCE taken =
      ShellExecuteA(nullptr, nullptr, request.file.c_str(), request.parameters.c_str(), nullptr,
                    static_cast<int>(request.show));
  return reinterpret_cast<INT_PTR>(taken) > 32;
}

std::unique_ptr<OwnedProgram> LaunchOwned(const LaunchRequest& request) {
  SHELLEXECUTEINFOA info{};
  info.cbSize = sizeof info;
  info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI;
  info.lpFile = request.file.c_str();
  info.lpParameters = request.parameters.c_str();
  info.nShow = static_cast<int>(request.show);
  if (!ShellExecuteExA(&info) || info.hProcess == nullptr) return nullptr;
  return std::make_unique<OwnedWin32Program>(info.hProcess);
}

}  // namespace ventrel
