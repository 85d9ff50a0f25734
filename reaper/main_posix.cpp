#include <chrono>
#include <thread>

#include "link/runner.h"
#include "link/tools.h"

// Without a window system to hide from, the reaper is a plain one-second wait.
int main() {
  std::this_thread::sleep_for(std::chrono::milliseconds(1000));
  ventrel::RunAndCapture(ventrel::KillReceiveCommand());
  return 0;
}
