#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>
#include <winternl.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "files/windows_text_win32.h"
#include "link/runner.h"
#include "link/runner_win32.h"

namespace ventrel {
namespace {

using Clock = std::chrono::steady_clock;

constexpr DWORD kPipeBuffer = 1024;
constexpr int kDrainReads = 250;
// Longest pause between passes while the pipe stays empty. Each pass costs a few calls to the
// system, which under Wine are costly; a tool's end still wakes the wait at once, and only a tool
// that fills the pipe after a long silence waits this long, once.
constexpr DWORD kMaxIdleWait = 50;
// How long a tool ended by force may take to go before the run stops waiting for it.
constexpr DWORD kForcedEndWait = 2000;

class Handle {
 public:
  Handle() = default;
  explicit Handle(HANDLE h) : h_(h) {}
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  ~Handle() { Reset(); }
  HANDLE Get() const { return h_; }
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

// The start of what the tool wrote, up to the kept size, and the count of all of it.
class Capture {
 public:
  Capture() { text_.reserve(kKeptOutputBytes); }

  // Reads what is waiting: into the kept text while it has room, past it into scratch. False
  // when the read failed or gave nothing.
  bool ReadWaiting(HANDLE pipe, DWORD available, win32::PipeReader read) {
    const std::size_t room = kKeptOutputBytes - text_.size();
    DWORD got = 0;
    BOOL ok;
    if (room > 0) {
      const auto size = static_cast<DWORD>(std::min<std::size_t>(available, room));
      const std::size_t used = text_.size();
      text_.resize(used + size);
      ok = read(pipe, text_.data() + used, size, &got);
      text_.resize(used + std::min(got, size));
      got = std::min(got, size);
    } else {
      if (scratch_.empty()) scratch_.resize(kKeptOutputBytes);
      const auto size = static_cast<DWORD>(std::min<std::size_t>(available, scratch_.size()));
      ok = read(pipe, scratch_.data(), size, &got);
      got = std::min(got, size);
    }
    printed_ += got;
    return ok && got > 0;
  }

  void MoveInto(RunResult& result) {
    result.output = std::move(text_);
    result.printedBytes = printed_;
  }

 private:
  std::string text_;
  std::vector<char> scratch_;
  std::uint64_t printed_ = 0;
};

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

void EndByForce(HANDLE job, HANDLE process) {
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
    EndByForce(job_.Get(), process_.Get());
    WaitForSingleObject(process_.Get(), kForcedEndWait);
  }

 private:
  Handle process_;
  Handle job_;
};

}  // namespace

RunResult RunAndCapture(const ToolRequest& request, std::optional<std::chrono::milliseconds> limit,
                        const Interruption* interruption) {
  return win32::RunAndCaptureReadingWith(request, limit, &ReadPipe, interruption);
}

RunResult win32::RunAndCaptureReadingWith(const ToolRequest& request,
                                          std::optional<std::chrono::milliseconds> limit,
                                          PipeReader read, const Interruption* interruption) {
  RunResult result;
  // Asked to stop already: nothing more is started.
  if (interruption != nullptr && interruption->Requested()) {
    result.interrupted = true;
    return result;
  }
  SECURITY_ATTRIBUTES pipeAttributes{sizeof(SECURITY_ATTRIBUTES), nullptr, FALSE};
  Handle inputRead, inputWrite, outputRead, outputWrite;
  if (!CreatePipe(inputRead.Out(), inputWrite.Out(), &pipeAttributes, kPipeBuffer) ||
      !CreatePipe(outputRead.Out(), outputWrite.Out(), &pipeAttributes, kPipeBuffer) ||
      !MakeInheritable(inputRead) || !MakeInheritable(outputWrite)) {
    result.startFailure = SystemReason(GetLastError(), request.executable);
    return result;
  }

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
  // Suspended until it is in its job, so that nothing it starts escapes the job.
  const BOOL created = CreateProcessW(
      nullptr, writable.data(), &processAttributes, &threadAttributes, TRUE,
      CREATE_NO_WINDOW | CREATE_UNICODE_ENVIRONMENT | NORMAL_PRIORITY_CLASS | CREATE_SUSPENDED,
      nullptr, nullptr, &startup, &info);
  const DWORD createError = created ? ERROR_SUCCESS : GetLastError();
  // Only the tool holds its ends from here on, so the pipe breaks once it (and whatever it
  // started with them) has ended.
  inputRead.Reset();
  outputWrite.Reset();
  if (!created) {
    result.startFailure = StartFailure(createError, request.executable);
    return result;
  }
  Handle process(info.hProcess);
  Handle thread(info.hThread);
  // Declared after the process: closed first, it ends whatever the tool left running.
  const Handle job(JobFor(process.Get()));
  ResumeThread(thread.Get());
  inputWrite.Reset();  // nothing is ever written to the tool
  result.started = true;

  const Clock::time_point deadline = limit ? Clock::now() + *limit : Clock::time_point::max();
  Capture capture;
  DWORD idleWait = 0;
  bool pipeOpen = true;
  while (WaitForSingleObject(process.Get(), 0) != WAIT_OBJECT_0) {
    // Every pass, however busy the pipe, so a tool that never stops writing cannot outrun it.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    const bool stop = interruption != nullptr && interruption->Requested();
    if (left.count() <= 0 || stop) {
      EndByForce(job.Get(), process.Get());
      (stop ? result.interrupted : result.timedOut) = true;
      WaitForSingleObject(process.Get(), kForcedEndWait);
      break;
    }
    if (pipeOpen) {
      const std::optional<DWORD> available = Waiting(outputRead.Get());
      const bool empty = available && *available == 0;
      if (!empty) {
        if (available && capture.ReadWaiting(outputRead.Get(), *available, read)) {
          idleWait = 0;
          continue;
        }
        // Broken, or no room or a failed read: a tool still writing then gets a broken pipe
        // instead of blocking on a full one for ever.
        pipeOpen = false;
        outputRead.Reset();
      }
    }
    DWORD wait = pipeOpen ? idleWait : INFINITE;
    if (limit)
      wait = std::min<DWORD>(wait, static_cast<DWORD>(std::min<long long>(left.count(), 60000)));
    // Pauses grow while the pipe stays empty, so a sleeping tool costs almost nothing and the
    // first pauses after output stay short.
    WaitForProcess(process.Get(), interruption, wait);
    idleWait = std::min<DWORD>(idleWait == 0 ? 1 : idleWait * 2, kMaxIdleWait);
  }

  for (int reads = 0; pipeOpen && reads < kDrainReads; ++reads) {
    const std::optional<DWORD> available = Waiting(outputRead.Get());
    if (!available || *available == 0) break;
    if (!capture.ReadWaiting(outputRead.Get(), *available, read)) break;
  }
  capture.MoveInto(result);
  DWORD status = 0;
  if (GetExitCodeProcess(process.Get(), &status) && status != STILL_ACTIVE) {
    result.exitCode = status;
    // The runner's own end at the limit gives exit code 1, never a status of this class.
    if (IsAbnormalStatus(status)) result.abnormalEnd = StatusText(status);
  }
  return result;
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
