#include <signal.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "link/runner.h"
#include "link/tools.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// The reply's time: from the moment a receive.exe runs.
constexpr auto kReplyTime = 1s;
// A receive.exe run through Wine is named so only once Wine has loaded it, which takes seconds
// while Wine starts its services; a native one is named at once. Past this, none is coming; the
// read's own limit (link/board.h) leaves room for this wait and the second.
constexpr auto kNamingWait = 10s;
constexpr auto kLookEvery = 20ms;

bool ReceiveRunning() {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
    std::ifstream comm(entry.path() / "comm");
    std::string name;
    if (std::getline(comm, name) && name == ventrel::kReceiveTool) return true;
  }
  return false;
}

// False when SIGTERM came first.
bool WaitUntil(Clock::time_point until, const sigset_t& stop) {
  while (true) {
    const auto left = until - Clock::now();
    if (left <= 0s) return true;
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
    const timespec wait{static_cast<time_t>(ns / 1000000000), static_cast<long>(ns % 1000000000)};
    const int got = sigtimedwait(&stop, nullptr, &wait);
    if (got == SIGTERM) return false;
    // Timed out, or woken by something else: the clock says what is left.
  }
}

}  // namespace

// Without a window system to hide from, the reaper waits: for a receive.exe to run, then its
// second. SIGTERM, the read's request to stop, ends the wait without the kill; once the kill has
// begun it is finished first, so the kill never outlives the reaper.
int main() {
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTERM);
  sigprocmask(SIG_BLOCK, &stop, nullptr);

  const auto start = Clock::now();
  while (!ReceiveRunning() && Clock::now() - start < kNamingWait) {
    if (!WaitUntil(Clock::now() + kLookEvery, stop)) return 0;
  }
  if (!WaitUntil(Clock::now() + kReplyTime, stop)) return 0;
  ventrel::RunAndCapture(ventrel::KillReceiveCommand());
  return 0;
}
