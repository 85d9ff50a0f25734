#include <signal.h>

#include <cerrno>
#include <ctime>

#include "link/runner.h"
#include "link/tools.h"

// Without a window system to hide from, the reaper is a plain one-second wait. SIGTERM, the
// read's request to stop, ends the wait without the kill; once the kill has begun it is
// finished first, so the kill never outlives the reaper.
int main() {
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTERM);
  sigprocmask(SIG_BLOCK, &stop, nullptr);

  timespec left{1, 0};
  const timespec start = [] {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now;
  }();
  while (true) {
    const int got = sigtimedwait(&stop, nullptr, &left);
    if (got == SIGTERM) return 0;
    if (got < 0 && errno == EAGAIN) break;
    // Woken early by something else: wait out what is left of the second.
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const long long passed =
        (now.tv_sec - start.tv_sec) * 1000000000LL + (now.tv_nsec - start.tv_nsec);
    const long long rest = 1000000000LL - passed;
    if (rest <= 0) break;
    left = {static_cast<time_t>(rest / 1000000000LL), static_cast<long>(rest % 1000000000LL)};
  }
  ventrel::RunAndCapture(ventrel::KillReceiveCommand());
  return 0;
}
