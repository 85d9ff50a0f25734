#include <signal.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "link/cmdline.h"
#include "tests/link/support.h"

namespace linktest {

std::string OwnDirectory() {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path().string();
}

std::string InDirectory(const std::string& dir, const std::string& name) {
  return dir + "/" + name;
}

ventrel::ToolRequest KillByImageName(const std::string& name) {
  return {"pkill", {"-KILL", "-x", name}};
}

long OpenHandleCount() {
  long count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
    ++count;
  return count;
}

// A process ended by force may linger as a zombie until its parent or init reaps it; its state
// in /proc tells.
bool ProcessEnds(long pid, std::chrono::milliseconds bound) {
  const auto until = std::chrono::steady_clock::now() + bound;
  while (true) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return true;
    const auto close = line.rfind(')');
    if (close != std::string::npos && close + 2 < line.size() && line[close + 2] == 'Z')
      return true;
    if (std::chrono::steady_clock::now() >= until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

// Without a command line of their own, tools see the argv the Windows rules make of it.
std::string SeenCommandLine(const std::string& commandLine) {
  std::string seen;
  for (const std::string& arg : ventrel::SplitCommandLine(commandLine)) {
    if (!seen.empty()) seen.push_back('\n');
    seen += arg;
  }
  return seen;
}

}  // namespace linktest
