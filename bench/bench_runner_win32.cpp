// The tool runner on Windows against the bare system calls it is built on, printing the same
// ratios as the Linux benchmark: spawn latency, capture throughput, CPU used while waiting, the
// delay after the tool's end, and how far past a 300 ms limit a flooding tool is ended.
#include <windows.h>
// After windows.h, which it needs.
#include <psapi.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "link/runner.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kTool = "bench_tool.exe";
constexpr long kFloodMiB = 64;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

std::wstring ToolLine(const std::string& arguments) {
  wchar_t self[MAX_PATH];
  const DWORD length = GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring dir(self, length);
  dir.resize(dir.find_last_of(L"\\/") + 1);
  return L"\"" + dir + L"bench_tool.exe\" " + std::wstring(arguments.begin(), arguments.end());
}

// The baseline: CreateProcessW and a wait, nothing else.
void BareSpawnAndWait(const std::string& arguments) {
  std::wstring line = ToolLine(arguments);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                      nullptr, &startup, &info))
    return;
  WaitForSingleObject(info.hProcess, INFINITE);
  CloseHandle(info.hThread);
  CloseHandle(info.hProcess);
}

// The tool started bare with its stdout and stderr in a pipe of the given size; the reading end
// stays here. How long the CreateProcessW call took is kept, as the limit does not count it.
struct PipedTool {
  HANDLE readEnd = nullptr;
  PROCESS_INFORMATION info{};
  bool started = false;
  double createMs = 0;

  PipedTool(const std::string& arguments, DWORD pipeSize) {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE writeEnd;
    if (!CreatePipe(&readEnd, &writeEnd, &inherit, pipeSize)) {
      readEnd = nullptr;
      return;
    }
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    std::wstring line = ToolLine(arguments);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = writeEnd;
    startup.hStdError = writeEnd;
    const auto call = Clock::now();
    started = CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW,
                             nullptr, nullptr, &startup, &info) != FALSE;
    createMs = Seconds(Clock::now() - call) * 1e3;
    CloseHandle(writeEnd);
  }
  PipedTool(const PipedTool&) = delete;
  PipedTool& operator=(const PipedTool&) = delete;
  ~PipedTool() {
    if (started) {
      WaitForSingleObject(info.hProcess, INFINITE);
      CloseHandle(info.hThread);
      CloseHandle(info.hProcess);
    }
    if (readEnd != nullptr) CloseHandle(readEnd);
  }
};

// The baseline for throughput: the tool's stdout into a pipe, read with blocking reads, doing the
// runner's work on what it reads: the first 64 KiB kept, the rest counted. Returns the count.
std::size_t PlainReadLoop(const std::string& arguments) {
  PipedTool tool(arguments, 64 * 1024);
  std::string kept;
  kept.reserve(ventrel::kKeptOutputBytes);
  std::size_t count = 0;
  if (tool.started) {
    std::vector<char> buffer(64 * 1024);
    DWORD got = 0;
    while (
        ReadFile(tool.readEnd, buffer.data(), static_cast<DWORD>(buffer.size()), &got, nullptr) &&
        got > 0) {
      kept.append(buffer.data(),
                  std::min<std::size_t>(got, ventrel::kKeptOutputBytes - kept.size()));
      count += got;
    }
  }
  return count;
}

// The system's own parts of a run ended at its limit: the CreateProcessW call, before which the
// limit does not count, and TerminateProcess with the wait for the end, after 300 ms of reading
// the tool's output as the runner does.
struct BareLimitedRun {
  double createMs = 0;
  double terminateMs = 0;
};

BareLimitedRun BareTerminate() {
  PipedTool tool("stampflood", 1024);
  BareLimitedRun run;
  run.createMs = tool.createMs;
  if (tool.started) {
    const auto until = Clock::now() + std::chrono::milliseconds(300);
    std::vector<char> buffer(1024);
    DWORD got = 0;
    while (Clock::now() < until && ReadFile(tool.readEnd, buffer.data(),
                                            static_cast<DWORD>(buffer.size()), &got, nullptr)) {
    }
    const auto kill = Clock::now();
    TerminateProcess(tool.info.hProcess, 1);
    WaitForSingleObject(tool.info.hProcess, INFINITE);
    run.terminateMs = Seconds(Clock::now() - kill) * 1e3;
  }
  return run;
}

double CpuSeconds() {
  FILETIME created, exited, kernel, user;
  GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
  auto value = [](const FILETIME& t) {
    return (static_cast<unsigned long long>(t.dwHighDateTime) << 32 | t.dwLowDateTime) / 1e7;
  };
  return value(kernel) + value(user);
}

long long SteadyNanos() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch())
      .count();
}

template <typename F>
double MedianSeconds(int runs, F&& run) {
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    const auto start = Clock::now();
    run();
    times.push_back(Seconds(Clock::now() - start));
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

}  // namespace

int main() {
  std::printf("Runner on Windows (figures of this run; medians)\n");

  // Warm both paths first: the first start of a program loads its DLLs into the cache.
  ventrel::RunAndCapture({kTool, {"quiet"}});
  BareSpawnAndWait("quiet");
  constexpr int kSpawns = 40;
  double runner = 0, bare = 0;
  // Interleaved, so a change in the machine's load touches both alike.
  for (int round = 0; round < 4; ++round) {
    runner += MedianSeconds(kSpawns / 4, [] { ventrel::RunAndCapture({kTool, {"quiet"}}); });
    bare += MedianSeconds(kSpawns / 4, [] { BareSpawnAndWait("quiet"); });
  }
  std::printf("  spawn and capture of a silent tool: runner %.2f ms, bare %.2f ms\n",
              runner / 4 * 1e3, bare / 4 * 1e3);

  const std::string mib = std::to_string(kFloodMiB);
  std::size_t captured = 0, plain = 0;
  const double runnerFlood = MedianSeconds(5, [&] {
    captured = ventrel::RunAndCapture({kTool, {"flood", mib}}).printedBytes;
  });
  // Taken before the plain read loop runs in this process, so the figure is the runner's alone.
  PROCESS_MEMORY_COUNTERS memory{};
  memory.cb = sizeof memory;
  GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof memory);
  const double peakMiB = static_cast<double>(memory.PeakWorkingSetSize) / (1 << 20);
  const double plainFlood = MedianSeconds(5, [&] { plain = PlainReadLoop("flood " + mib); });
  const double want = static_cast<double>(kFloodMiB << 20);
  std::printf("  capture of %ld MiB: runner %.0f MiB/s, plain read loop %.0f MiB/s%s\n", kFloodMiB,
              kFloodMiB / runnerFlood, kFloodMiB / plainFlood,
              captured == want && plain == want ? "" : "  (SHORT OUTPUT)");

  // Five sleeps, as the system counts process time in steps of about 16 ms.
  const double cpu0 = CpuSeconds();
  const auto wall0 = Clock::now();
  for (int i = 0; i < 5; ++i) ventrel::RunAndCapture({kTool, {"sleep", "1000"}});
  const double cpuPercent = 100.0 * (CpuSeconds() - cpu0) / Seconds(Clock::now() - wall0);

  std::vector<double> delays;
  for (int i = 0; i < 100; ++i) {
    const ventrel::RunResult r = ventrel::RunAndCapture({kTool, {"stamp"}});
    const long long now = SteadyNanos();
    if (r.output.empty()) {
      std::printf(
          "  a stamp run gave nothing: started %d, start failure \"%s\", exit code 0x%08lX, "
          "abnormal end \"%s\"\n",
          r.started, r.startFailure.c_str(), static_cast<unsigned long>(r.exitCode),
          r.abnormalEnd.c_str());
      continue;
    }
    delays.push_back((now - std::stoll(r.output)) / 1e6);
  }
  std::sort(delays.begin(), delays.end());

  // The limit counts from CreateProcessW's return, which under Wine comes well before the tool's
  // first act (its stamp) and well after the call: the overshoot lies between the two figures.
  // A tool that had not reached its first act by the limit gives no stamp.
  std::vector<double> overshoots, fromCall;
  double floodBytes = 0, floodSeconds = 0;
  for (int i = 0; i < 15; ++i) {
    const long long start = SteadyNanos();
    const ventrel::RunResult r =
        ventrel::RunAndCapture({kTool, {"stampflood"}}, std::chrono::milliseconds(300));
    const long long end = SteadyNanos();
    if (!r.output.empty() && std::isdigit(static_cast<unsigned char>(r.output[0])))
      overshoots.push_back((end - std::atoll(r.output.c_str())) / 1e6 - 300);
    fromCall.push_back((end - start) / 1e6 - 300);
    floodBytes += static_cast<double>(r.printedBytes);
    floodSeconds += (end - start) / 1e9;
  }
  std::sort(overshoots.begin(), overshoots.end());
  std::sort(fromCall.begin(), fromCall.end());
  std::vector<double> creations, terminations;
  for (int i = 0; i < 15; ++i) {
    const BareLimitedRun bare = BareTerminate();
    creations.push_back(bare.createMs);
    terminations.push_back(bare.terminateMs);
  }
  std::sort(creations.begin(), creations.end());
  std::sort(terminations.begin(), terminations.end());

  std::printf("\nRatios (goal in brackets)\n");
  std::printf("  spawn latency, runner / bare CreateProcessW+wait:  %.3f  [<= 1.10]\n",
              runner / bare);
  std::printf("  capture throughput, runner / plain read loop:      %.3f  [>= 0.80]\n",
              plainFlood / runnerFlood);
  std::printf("  CPU while a tool sleeps 1 s, %% of wall time:       %.3f  [< 1]\n", cpuPercent);
  std::printf(
      "  delay from the tool's end to the return, ms:       %.3f median, %.3f worst  [< 5]\n",
      delays[delays.size() / 2], delays.back());
  std::printf(
      "  flooding tool, return past a 300 ms limit, ms:    between %.3f and %.3f median, %.3f "
      "worst  [< 10]\n"
      "    (from the tool's first act, %zu of %zu tools stamped; from the call), capturing "
      "meanwhile at %.0f MiB/s\n",
      overshoots.empty() ? 0.0 : overshoots[overshoots.size() / 2], fromCall[fromCall.size() / 2],
      fromCall.back(), overshoots.size(), fromCall.size(), floodBytes / floodSeconds / (1 << 20));
  const double create = creations[creations.size() / 2];
  std::printf(
      "    from the call less a bare CreateProcessW call (%.3f): %.3f median; the system's own\n"
      "    end of a flooding tool (TerminateProcess + wait): %.3f median\n",
      create, fromCall[fromCall.size() / 2] - create, terminations[terminations.size() / 2]);
  std::printf("  peak resident size after the runner's %ld MiB floods, MiB: %.1f  [< 64]\n",
              kFloodMiB, peakMiB);
  return 0;
}
