#include <filesystem>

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
