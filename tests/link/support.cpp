/*
 * Waits for the file a helper writes its process number to, then reads the number back, with 0
 * standing for none in time.
 */
#include <filesystem>
#include <fstream>
#include <thread>

#include "tests/link/support.h"

namespace linktest {

long PidFromFile(const std::string& path, std::chrono::milliseconds bound) {
  const auto until = std::chrono::steady_clock::now() + bound;
  while (!std::filesystem::exists(path)) {
    if (std::chrono::steady_clock::now() >= until) return 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  long pid = 0;
  std::ifstream(path) >> pid;
  return pid;
}

}  // namespace linktest
