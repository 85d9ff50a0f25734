#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "codec/error.h"
#include "link/interruption.h"
#include "link/tools.h"

// What each system gives the runner to start, watch and end a tool; the run's policy over them
// lies in run_policy.cpp.
namespace ventrel::process {

using Clock = std::chrono::steady_clock;

// How long a tool ended by force may take to go; a tool stuck in the kernel is then left behind.
inline constexpr std::chrono::milliseconds kForcedEndWait{2000};

// What one read of the tool's output found.
enum class Read { Data, Empty, Closed };

// How a started tool ended, in RunResult's terms.
struct End {
  std::uint32_t exitCode = 0;
  int signal = 0;
  std::string abnormalEnd{};
};

// The tool was not started. what() is the system's reason, empty when the program is not there;
// message(), when set, the whole text the user is told instead, saying what would mend it.
class NotStarted : public Error {
 public:
  using Error::Error;
  NotStarted(const std::string& reason, std::string message)
      : Error(reason), message_(std::move(message)) {}
  const std::string& message() const { return message_; }

 private:
  std::string message_;
};

// A tool started hidden, with its standard output and error on one pipe and its input at its end,
// and kept together with whatever it starts, so that all of it can be ended at once.
class Tool {
 public:
  virtual ~Tool() = default;
  // Whether the tool has ended, without waiting. It is not reaped before CollectEnd, so its
  // number keeps naming what it started.
  virtual bool Ended() = 0;
  // What is waiting in the pipe, at most `into.size()` bytes, without blocking. `got` holds what
  // the read gave, also when it failed.
  virtual Read ReadOutput(std::span<char> into, std::size_t& got) = 0;
  // Lets go of the pipe: a tool still writing gets a broken pipe instead of a full one.
  virtual void CloseOutput() = 0;
  // Returns once the tool ends, output waits (when `output` is set), `interruption` is requested
  // or `until` passes, or sooner where the system cannot wait on one of them.
  virtual void Wait(std::optional<Clock::time_point> until, bool output,
                    const Interruption* interruption) = 0;
  // Ends the tool and everything it started, without asking.
  virtual void EndByForce() = 0;
  // After the tool's end: whatever it left running ends now, or when the tool is released.
  virtual void EndLeftovers() = 0;
  // How the tool ended; all zero while it has not. `forced`: the runner ended it by force.
  virtual End CollectEnd(bool forced) = 0;
};

// Throws NotStarted.
std::unique_ptr<Tool> StartTool(const ToolRequest& request);

}  // namespace ventrel::process
