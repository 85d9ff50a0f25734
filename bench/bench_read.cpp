// A read from the virtual board through the real send.exe, receive.exe and reaper, from the
// command to its message, and where the time beyond the reaper's one second goes. Runs in a
// scratch folder holding copies of the three programs.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "link/board.h"
#include "link/runner.h"
#include "link/tools.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// The system's runner, timing each call.
class TimingRunner final : public ventrel::ToolRunner {
 public:
  ventrel::RunResult Run(const ventrel::ToolRequest& request,
                         std::optional<std::chrono::milliseconds> limit) override {
    const auto start = Clock::now();
    ventrel::RunResult result = system_.Run(request, limit);
    times.push_back({request.executable, Ms(Clock::now() - start)});
    return result;
  }
  bool Launch(const ventrel::LaunchRequest& request) override {
    const auto start = Clock::now();
    const bool taken = system_.Launch(request);
    times.push_back({request.file, Ms(Clock::now() - start)});
    return taken;
  }
  std::unique_ptr<ventrel::OwnedProgram> LaunchOwned(
      const ventrel::LaunchRequest& request) override {
    const auto start = Clock::now();
    std::unique_ptr<ventrel::OwnedProgram> program = system_.LaunchOwned(request);
    times.push_back({request.file, Ms(Clock::now() - start)});
    return program;
  }
  std::vector<std::pair<std::string, double>> times;

 private:
  ventrel::SystemToolRunner system_;
};

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main() {
  const fs::path home = fs::current_path();
  const fs::path stage = fs::temp_directory_path() / "ventrel-bench-read";
  std::error_code ignored;
  fs::remove_all(stage, ignored);
  fs::create_directories(stage);
  for (const char* tool : {VENTREL_SEND_EXE, VENTREL_RECEIVE_EXE, VENTREL_REAPER_EXE})
    fs::copy_file(fs::absolute(tool), stage / fs::path(tool).filename());
  fs::current_path(stage);

  constexpr int kReads = 7;
  std::vector<double> total, send, launch, receive, kill, spawn;
  bool allRead = true;
  for (int i = 0; i < kReads; ++i) {
    TimingRunner runner;
    const auto start = Clock::now();
    const ventrel::BoardOutcome outcome = ventrel::ReadSettingsFromBoard(runner);
    total.push_back(Ms(Clock::now() - start));
    allRead = allRead && outcome.message == ventrel::kReadMessage && runner.times.size() == 3;
    if (runner.times.size() == 3) {
      send.push_back(runner.times[0].second);
      launch.push_back(runner.times[1].second);
      receive.push_back(runner.times[2].second);
    }
    // The parts of the reaper's work that follow its second, each on its own: the kill command
    // with nothing to end, and the start of a program that does nothing.
    auto t = Clock::now();
    ventrel::RunAndCapture(ventrel::KillReceiveCommand());
    kill.push_back(Ms(Clock::now() - t));
    t = Clock::now();
    ventrel::RunAndCapture({"send.exe", {"--version-that-does-not-exist"}});
    spawn.push_back(Ms(Clock::now() - t));
  }
  fs::current_path(home);
  fs::remove_all(stage, ignored);
  if (!allRead || send.empty()) {
    std::printf("a read did not end with the read message\n");
    return 1;
  }

  const double wait = Median(receive);
  std::printf("Read through the real reaper (median of %d reads, ms)\n", kReads);
  std::printf("  command to message:                     %8.1f\n", Median(total));
  std::printf("    send.exe \"!\":                         %8.1f\n", Median(send));
  std::printf("    launch of the reaper:                 %8.1f\n", Median(launch));
  std::printf("    receive.exe until the reaper ends it: %8.1f\n", wait);
  std::printf("  beyond the reaper's 1000 ms:            %8.1f\n", Median(total) - 1000);
  std::printf("    of which the kill command alone:      %8.1f\n", Median(kill));
  std::printf("    of which a program's start and end:   %8.1f  (send.exe refusing an argument)\n",
              Median(spawn));
  return 0;
}
