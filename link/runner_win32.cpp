#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <algorithm>
#include <string>
#include <vector>

#include "link/runner.h"

namespace ventrel {
namespace {

using Clock = std::chrono::steady_clock;

constexpr DWORD kPipeBuffer = 1024;
constexpr int kDrainReads = 250;
// Longest pause between passes while the pipe stays empty.
constexpr DWORD kMaxIdleWait = 10;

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

std::wstring Widen(const std::string& text) {
  if (text.empty()) return {};
  const int size =
      MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), size);
  return wide;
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

// Reads exactly what is waiting, straight into the result. False when the read failed.
bool ReadWaiting(HANDLE pipe, DWORD available, std::string& text) {
  const std::size_t used = text.size();
  try {
    if (text.capacity() < used + available)
      text.reserve(std::max(text.capacity() * 2, used + available));
    text.resize(used + available);
  } catch (...) {
    return false;
  }
  DWORD got = 0;
  const BOOL ok = ReadFile(pipe, text.data() + used, available, &got, nullptr);
  text.resize(used + got);
  return ok && got > 0;
}

}  // namespace

RunResult RunAndCapture(const ToolRequest& request,
                        std::optional<std::chrono::milliseconds> limit) {
  RunResult result;
  SECURITY_ATTRIBUTES pipeAttributes{sizeof(SECURITY_ATTRIBUTES), nullptr, FALSE};
  Handle inputRead, inputWrite, outputRead, outputWrite;
  if (!CreatePipe(inputRead.Out(), inputWrite.Out(), &pipeAttributes, kPipeBuffer)) return result;
  if (!CreatePipe(outputRead.Out(), outputWrite.Out(), &pipeAttributes, kPipeBuffer)) return result;
  if (!MakeInheritable(inputRead) || !MakeInheritable(outputWrite)) return result;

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
  const BOOL created =
      CreateProcessW(nullptr, writable.data(), &processAttributes, &threadAttributes, TRUE,
                     CREATE_NO_WINDOW | CREATE_UNICODE_ENVIRONMENT | NORMAL_PRIORITY_CLASS, nullptr,
                     nullptr, &startup, &info);
  // Only the tool holds its ends from here on, so the pipe breaks once it (and whatever it
  // started with them) has ended.
  inputRead.Reset();
  outputWrite.Reset();
  if (!created) return result;
  Handle process(info.hProcess);
  Handle thread(info.hThread);
  inputWrite.Reset();  // nothing is ever written to the tool
  result.started = true;

  bool limited = limit.has_value();
  const Clock::time_point deadline = limited ? Clock::now() + *limit : Clock::time_point();
  DWORD idleWait = 0;
  bool pipeOpen = true;
  while (WaitForSingleObject(process.Get(), 0) != WAIT_OBJECT_0) {
    if (pipeOpen) {
      const std::optional<DWORD> available = Waiting(outputRead.Get());
      if (!available) {
        pipeOpen = false;
      } else if (*available > 0) {
        pipeOpen = ReadWaiting(outputRead.Get(), *available, result.output);
        idleWait = 0;
        continue;
      }
    }
    DWORD wait = pipeOpen ? idleWait : INFINITE;
    if (limited) {
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
      if (left.count() <= 0) {
        TerminateProcess(process.Get(), 1);
        result.timedOut = true;
        limited = false;
        WaitForSingleObject(process.Get(), INFINITE);
        break;
      }
      wait = std::min<DWORD>(wait, static_cast<DWORD>(std::min<long long>(left.count(), 60000)));
    }
    // Pauses grow while the pipe stays empty, so a sleeping tool costs almost nothing and the
    // first pauses after output stay short.
    WaitForSingleObject(process.Get(), wait);
    idleWait = std::min<DWORD>(idleWait == 0 ? 1 : idleWait * 2, kMaxIdleWait);
  }

  for (int reads = 0; pipeOpen && reads < kDrainReads; ++reads) {
    const std::optional<DWORD> available = Waiting(outputRead.Get());
    if (!available || *available == 0) break;
    if (!ReadWaiting(outputRead.Get(), *available, result.output)) break;
  }
  return result;
}

bool LaunchDetached(const LaunchRequest& request) {
  const HINSTANCE taken =
      ShellExecuteA(nullptr, nullptr, request.file.c_str(), request.parameters.c_str(), nullptr,
                    static_cast<int>(request.show));
  return reinterpret_cast<INT_PTR>(taken) > 32;
}

}  // namespace ventrel
