#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "link/tools.h"

namespace ventrel {

// Wrapped in double quotes when it holds a space (0x20) and no double quote.
std::string QuoteIfSpaced(std::string_view text);
// The executable and each argument through QuoteIfSpaced, joined by single spaces.
std::string BuildToolCommandLine(std::string_view executable,
                                 const std::vector<std::string>& arguments);

struct RunResult {
  bool started = false;   // false when the tool could not be started at all
  bool timedOut = false;  // the limit passed and the runner ended the tool itself
  std::string output;     // stdout and stderr in the order written, unchanged
  // Not started although the program is there: the system's reason. Empty when it was not found.
  std::string startFailure{};
  // How a started tool ended. Its exit code; on Windows also the status of an abnormal end
  // (0xC0000135 for a DLL that could not be found).
  std::uint32_t exitCode = 0;
  // POSIX: the signal that ended the tool, 0 when it exited.
  int signal = 0;
  // The system's text for an end the tool did not choose and the runner did not cause: a crash,
  // a program that could not load, a signal from elsewhere. Empty for an ordinary end.
  std::string abnormalEnd{};
};

// Runs a tool hidden, waits for its end and returns all it printed. Never throws.
// With a limit, a tool still running when it passes is ended by force and its output kept.
RunResult RunAndCapture(const ToolRequest& request,
                        std::optional<std::chrono::milliseconds> limit = std::nullopt);

// Hands a program or command to the shell and returns at once. True when it was taken.
bool LaunchDetached(const LaunchRequest& request);

// The seam the board operations and the window use, so tests can script the tools.
class ToolRunner {
 public:
  virtual ~ToolRunner() = default;
  virtual RunResult Run(const ToolRequest& request,
                        std::optional<std::chrono::milliseconds> limit = std::nullopt) = 0;
  virtual bool Launch(const LaunchRequest& request) = 0;
};

class SystemToolRunner final : public ToolRunner {
 public:
  RunResult Run(const ToolRequest& request,
                std::optional<std::chrono::milliseconds> limit = std::nullopt) override {
    return RunAndCapture(request, limit);
  }
  bool Launch(const LaunchRequest& request) override { return LaunchDetached(request); }
};

}  // namespace ventrel
