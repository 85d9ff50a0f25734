#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "link/interruption.h"
#include "link/tools.h"

namespace ventrel {

// What a run keeps of a tool's output; the rest is counted, not kept. The judgments read the
// count and, of the text, a reply of a few dozen bytes.
inline constexpr std::size_t kKeptOutputBytes = 64 * 1024;

// Wrapped in double quotes when it holds a space (0x20) and no double quote.
std::string QuoteIfSpaced(std::string_view text);
// The executable and each argument through QuoteIfSpaced, joined by single spaces.
std::string BuildToolCommandLine(std::string_view executable,
                                 const std::vector<std::string>& arguments);

struct RunResult {
  bool started = false;   // false when the tool could not be started at all
  bool timedOut = false;  // the limit passed and the runner ended the tool itself
  std::string output;     // stdout and stderr in the order written, unchanged, up to the kept size
  // Not started although the program is there: the system's reason. Empty when it was not found.
  std::string startFailure{};
  // Not started, with the whole message the user is told, which says what would mend it (a
  // Windows program and no Wine, a program without the permission to run).
  std::string startMessage{};
  // How a started tool ended. Its exit code; on Windows also the status of an abnormal end
  // (0xC0000135 for a DLL that could not be found).
  std::uint32_t exitCode = 0;
  // POSIX: the signal that ended the tool, 0 when it exited.
  int signal = 0;
  // The system's text for an end the tool did not choose and the runner did not cause: a crash,
  // a program that could not load, a signal from elsewhere. Empty for an ordinary end.
  std::string abnormalEnd{};
  // Everything the tool printed, kept or not.
  std::uint64_t printedBytes = 0;
  // The caller's interruption came while the tool ran, and the runner ended it; or before, and
  // the tool was not started.
  bool interrupted = false;
};

// A program started for the caller, who ends it before going on: its destructor asks it to stop
// and waits, bounded, until it and everything it started have gone.
class OwnedProgram {
 public:
  virtual ~OwnedProgram() = default;
};

// Runs a tool hidden, waits for its end and returns what it printed. Never throws.
// With a limit, a tool still running when it passes is ended by force and its output kept; an
// interruption does the same at once. Whatever the tool started ends with the run.
RunResult RunAndCapture(const ToolRequest& request,
                        std::optional<std::chrono::milliseconds> limit = std::nullopt,
                        const Interruption* interruption = nullptr);

// Told of a long step that comes before a tool's run: its text as it begins, an empty text once
// it is over.
using StepNotice = std::function<void(const std::string& text)>;

// What a tool's start needs made once, before its limit counts: outside Windows, Wine's prefix
// for a Windows program (made in a run of its own, told to `notice`). The run's result when that
// failed or was interrupted; nothing when the tool can be run.
std::optional<RunResult> PrepareToRun(const ToolRequest& request, const Interruption* interruption,
                                      const StepNotice& notice);

// Hands a program or command to the shell and returns at once. True when it was taken.
bool LaunchDetached(const LaunchRequest& request);
// Starts a program as LaunchDetached does, but owned: nullptr when it was not taken.
std::unique_ptr<OwnedProgram> LaunchOwned(const LaunchRequest& request);

// The seam the board operations and the window use, so tests can script the tools.
class ToolRunner {
 public:
  virtual ~ToolRunner() = default;
  virtual RunResult Run(const ToolRequest& request,
                        std::optional<std::chrono::milliseconds> limit = std::nullopt) = 0;
  virtual bool Launch(const LaunchRequest& request) = 0;
  virtual std::unique_ptr<OwnedProgram> LaunchOwned(const LaunchRequest& request) = 0;
  // What ends its runs early, if anything; waits of the caller's own can watch it too.
  virtual const Interruption* interruption() const { return nullptr; }
};

class SystemToolRunner final : public ToolRunner {
 public:
  // `notice` hears of what a tool's start makes ready first (PrepareToRun).
  explicit SystemToolRunner(StepNotice notice = {}) : notice_(std::move(notice)) {}
  // Every run ends early once `interruption` has been requested.
  explicit SystemToolRunner(const Interruption& interruption, StepNotice notice = {})
      : interruption_(&interruption), notice_(std::move(notice)) {}
  RunResult Run(const ToolRequest& request,
                std::optional<std::chrono::milliseconds> limit = std::nullopt) override {
    if (std::optional<RunResult> failed = PrepareToRun(request, interruption_, notice_))
      return std::move(*failed);
    return RunAndCapture(request, limit, interruption_);
  }
  bool Launch(const LaunchRequest& request) override { return LaunchDetached(request); }
  std::unique_ptr<OwnedProgram> LaunchOwned(const LaunchRequest& request) override {
    return ventrel::LaunchOwned(request);
  }
  const Interruption* interruption() const override { return interruption_; }

 private:
  const Interruption* interruption_ = nullptr;
  StepNotice notice_;
};

}  // namespace ventrel
