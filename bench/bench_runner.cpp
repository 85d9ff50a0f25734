// Measures the tool runner against bare system calls and prints the ratios it is judged by:
// spawn latency, capture throughput, CPU used while waiting, and the delay after the tool's end.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "link/runner.h"

extern char** environ;

namespace {

constexpr const char* kTool = "bench_tool.exe";
constexpr long kFloodMiB = 256;

std::string ToolPath() {
  return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / kTool).string();
}

// The baseline: posix_spawn and waitpid, nothing else.
void BareSpawnAndWait(const std::vector<std::string>& args) {
  const std::string path = ToolPath();
  std::vector<std::string> copy = args;
  std::vector<char*> argv;
  for (auto& a : copy) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid;
  if (posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return;
  int status;
  waitpid(pid, &status, 0);
}

// The baseline for throughput: the tool's stdout into a pipe, read with blocking reads, doing the
// runner's work on what it reads: the first 64 KiB kept, the rest counted. Returns the count.
std::uint64_t PlainReadLoop(const std::vector<std::string>& args) {
  const std::string path = ToolPath();
  std::vector<std::string> copy = args;
  std::vector<char*> argv;
  for (auto& a : copy) argv.push_back(a.data());
  argv.push_back(nullptr);
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return 0;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
  pid_t pid;
  const int rc = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  std::string kept;
  kept.reserve(ventrel::kKeptOutputBytes);
  std::uint64_t count = 0;
  if (rc == 0) {
    std::vector<char> buffer(64 * 1024);
    ssize_t got;
    while ((got = read(fds[0], buffer.data(), buffer.size())) > 0) {
      const auto size = static_cast<std::size_t>(got);
      kept.append(buffer.data(), std::min(size, ventrel::kKeptOutputBytes - kept.size()));
      count += size;
    }
    int status;
    waitpid(pid, &status, 0);
  }
  close(fds[0]);
  benchmark::DoNotOptimize(kept);
  return count;
}

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
         (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The same clock as bench_tool's stamp.
long long MonotonicNanos() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void BM_RunnerSpawnQuiet(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(ventrel::RunAndCapture({kTool, {"quiet"}}));
}
BENCHMARK(BM_RunnerSpawnQuiet)->Unit(benchmark::kMicrosecond)->UseRealTime()->MinTime(2.0);

void BM_BareSpawnQuiet(benchmark::State& state) {
  for (auto _ : state) BareSpawnAndWait({kTool, "quiet"});
}
BENCHMARK(BM_BareSpawnQuiet)->Unit(benchmark::kMicrosecond)->UseRealTime()->MinTime(2.0);

void BM_RunnerCapture256MiB(benchmark::State& state) {
  for (auto _ : state) {
    const auto r = ventrel::RunAndCapture({kTool, {"flood", std::to_string(kFloodMiB)}});
    if (r.printedBytes != static_cast<std::uint64_t>(kFloodMiB) << 20) state.SkipWithError("short");
  }
  state.SetBytesProcessed(state.iterations() * (kFloodMiB << 20));
  // Taken before the plain read loop runs in this process, so the figure is the runner's alone.
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_rss_mib"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_RunnerCapture256MiB)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(8);

void BM_PlainReadCapture256MiB(benchmark::State& state) {
  for (auto _ : state) {
    const std::uint64_t count = PlainReadLoop({kTool, "flood", std::to_string(kFloodMiB)});
    if (count != static_cast<std::uint64_t>(kFloodMiB) << 20) state.SkipWithError("short");
  }
  state.SetBytesProcessed(state.iterations() * (kFloodMiB << 20));
}
BENCHMARK(BM_PlainReadCapture256MiB)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(8);

void BM_RunnerWaitsForSleepingTool(benchmark::State& state) {
  double cpu = 0, wall = 0;
  for (auto _ : state) {
    const double cpu0 = CpuSeconds();
    const long long wall0 = MonotonicNanos();
    benchmark::DoNotOptimize(ventrel::RunAndCapture({kTool, {"sleep", "1000"}}));
    wall += (MonotonicNanos() - wall0) / 1e9;
    cpu += CpuSeconds() - cpu0;
  }
  state.counters["cpu_percent"] = 100.0 * cpu / wall;
}
BENCHMARK(BM_RunnerWaitsForSleepingTool)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

void BM_RunnerReturnAfterToolEnd(benchmark::State& state) {
  double total = 0, worst = 0;
  for (auto _ : state) {
    const auto r = ventrel::RunAndCapture({kTool, {"stamp"}});
    const double delay = (MonotonicNanos() - std::stoll(r.output)) / 1e6;
    total += delay;
    worst = std::max(worst, delay);
  }
  state.counters["delay_ms"] = total / static_cast<double>(state.iterations());
  state.counters["worst_ms"] = worst;
}
BENCHMARK(BM_RunnerReturnAfterToolEnd)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->Iterations(200);

// A tool that writes without pause, ended by the runner at a 300 ms limit: how long after the
// limit the run returns, and the rate at which it captured meanwhile. The limit counts from
// posix_spawn's return, which lies between the call and the tool's first act (its stamp), so the
// overshoot lies between the figures taken from those two.
void BM_RunnerFloodPast300msLimit(benchmark::State& state) {
  std::vector<double> pastLimit, fromCall;
  double bytes = 0, seconds = 0;
  for (auto _ : state) {
    const long long start = MonotonicNanos();
    const auto r = ventrel::RunAndCapture({kTool, {"stampflood"}}, std::chrono::milliseconds(300));
    const long long end = MonotonicNanos();
    if (!r.timedOut) state.SkipWithError("not ended at the limit");
    const long long toolStart = std::atoll(r.output.c_str());
    pastLimit.push_back((end - toolStart) / 1e6 - 300);
    fromCall.push_back((end - start) / 1e6 - 300);
    bytes += static_cast<double>(r.printedBytes);
    seconds += (end - start) / 1e9;
  }
  std::sort(pastLimit.begin(), pastLimit.end());
  std::sort(fromCall.begin(), fromCall.end());
  state.counters["overshoot_low_ms"] = pastLimit[pastLimit.size() / 2];
  state.counters["overshoot_median_ms"] = fromCall[fromCall.size() / 2];
  state.counters["overshoot_worst_ms"] = fromCall.back();
  state.counters["flood_mib_per_s"] = bytes / seconds / (1 << 20);
}
BENCHMARK(BM_RunnerFloodPast300msLimit)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(15);

// Keeps every result so the ratios can be printed after the usual table.
class RecordingReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      const std::string name = run.benchmark_name();
      times[name.substr(0, name.find('/'))] = run.GetAdjustedRealTime();
      for (const auto& [key, counter] : run.counters) counters[key] = counter.value;
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> times;
  std::map<std::string, double> counters;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto& t = reporter.times;
  auto& c = reporter.counters;
  std::printf("\nRatios (goal in brackets)\n");
  if (t.count("BM_RunnerSpawnQuiet") && t.count("BM_BareSpawnQuiet"))
    std::printf("  spawn latency, runner / bare posix_spawn+waitpid: %.3f  [<= 1.10]\n",
                t["BM_RunnerSpawnQuiet"] / t["BM_BareSpawnQuiet"]);
  if (t.count("BM_RunnerCapture256MiB") && t.count("BM_PlainReadCapture256MiB"))
    std::printf("  capture throughput, runner / plain read loop:      %.3f  [>= 0.80]\n",
                t["BM_PlainReadCapture256MiB"] / t["BM_RunnerCapture256MiB"]);
  if (c.count("cpu_percent"))
    std::printf("  CPU while a tool sleeps 1 s, %% of wall time:       %.3f  [< 1]\n",
                c["cpu_percent"]);
  if (c.count("overshoot_median_ms"))
    std::printf(
        "  flooding tool, return past a 300 ms limit, ms:    between %.3f and %.3f median, %.3f "
        "worst  [< 10]\n"
        "    (from the tool's first act; from the call), capturing meanwhile at %.0f MiB/s\n",
        c["overshoot_low_ms"], c["overshoot_median_ms"], c["overshoot_worst_ms"],
        c["flood_mib_per_s"]);
  if (c.count("delay_ms"))
    std::printf(
        "  delay from the tool's end to the return, ms:       %.3f mean, %.3f worst  [< 5]\n",
        c["delay_ms"], c["worst_ms"]);
  if (c.count("peak_rss_mib"))
    std::printf("  peak resident size after the runner's %ld MiB floods, MiB: %.1f  [< 64]\n",
                kFloodMiB, c["peak_rss_mib"]);
  benchmark::Shutdown();
  return 0;
}
