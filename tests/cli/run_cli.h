#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace ventrel::testing {

struct ProgramRun {
  bool started = false;
  bool timedOut = false;  // still running at the limit, and ended by force
  int exitCode = -1;
  std::string out;  // standard output, bytes unchanged
  std::string err;  // standard error, bytes unchanged
};

// Runs `program` with UTF-8 `arguments` in the current directory; its two output streams go to
// files in `captureFolder`. A run still going after `limit` is ended by force.
ProgramRun RunProgram(const std::filesystem::path& program,
                      const std::vector<std::string>& arguments,
                      const std::filesystem::path& captureFolder, std::chrono::milliseconds limit);

// Sets a variable of this process's environment, which the programs it starts inherit.
void SetEnvironment(const std::string& name, const std::string& value);

}  // namespace ventrel::testing
