#include "link/run_policy.h"

#include <utility>

#include "link/output_capture.h"

namespace ventrel {
namespace {

using process::Clock;
using process::kForcedEndWait;

// Reads in one pass before the runner looks at the tool's end and the interruption again.
constexpr int kReadsPerPass = 64;
// Reads allowed after the tool's end, so a grandchild that keeps writing cannot hold the run.
constexpr int kDrainReads = 250;

// Empties what is waiting now, looking at the clock after every read so that a tool that never
// stops writing cannot carry the run past its deadline. False once the pipe is closed or a read
// fails.
bool ReadWaiting(process::Tool& tool, OutputCapture& capture, int maxReads,
                 std::optional<Clock::time_point> deadline = std::nullopt) {
  for (int i = 0; i < maxReads; ++i) {
    switch (capture.ReadOnce(tool)) {
      case process::Read::Data:
        if (deadline && Clock::now() >= *deadline) return true;
        continue;
      case process::Read::Empty:
        return true;
      case process::Read::Closed:
        return false;
    }
  }
  return true;
}

// Watches a started tool until it ends, its limit passes or the caller interrupts it, and takes
// in all it wrote.
void Supervise(process::Tool& tool, std::optional<std::chrono::milliseconds> limit,
               const Interruption* interruption, RunResult& result) {
  // The limit, then, once the tool has been ended by force, the bound on waiting for its end.
  std::optional<Clock::time_point> deadline;
  if (limit) deadline = Clock::now() + *limit;
  OutputCapture capture;
  bool pipeOpen = true;
  bool forced = false;
  const auto endByForce = [&] {
    tool.EndByForce();
    forced = true;
    deadline = Clock::now() + kForcedEndWait;
  };
  // The end is tested before each pass of reads, so the drain below sees all the tool wrote.
  while (!tool.Ended()) {
    if (!forced && interruption != nullptr && interruption->Requested()) {
      result.interrupted = true;
      endByForce();
      continue;
    }
    if (pipeOpen) {
      pipeOpen = ReadWaiting(tool, capture, kReadsPerPass, deadline);
      if (!pipeOpen) tool.CloseOutput();
    }
    if (deadline && Clock::now() >= *deadline) {
      if (forced) break;  // ended by force, yet not gone: stop waiting for it
      result.timedOut = true;
      endByForce();
      continue;
    }
    tool.Wait(deadline, pipeOpen, forced ? nullptr : interruption);
  }

  tool.EndLeftovers();
  if (pipeOpen) ReadWaiting(tool, capture, kDrainReads);
  process::End end = tool.CollectEnd(forced);
  result.exitCode = end.exitCode;
  result.signal = end.signal;
  result.abnormalEnd = std::move(end.abnormalEnd);
  capture.MoveInto(result);
}

}  // namespace

RunResult RunTool(const ToolStart& start, std::optional<std::chrono::milliseconds> limit,
                  const Interruption* interruption) {
  RunResult result;
  // Asked to stop already: nothing more is started.
  if (interruption != nullptr && interruption->Requested()) {
    result.interrupted = true;
    return result;
  }
  std::unique_ptr<process::Tool> tool;
  try {
    tool = start();
  } catch (const process::NotStarted& failure) {
    result.startFailure = failure.what();
    result.startMessage = failure.message();
    return result;
  }
  result.started = true;
  Supervise(*tool, limit, interruption, result);
  return result;
}

RunResult RunAndCapture(const ToolRequest& request, std::optional<std::chrono::milliseconds> limit,
                        const Interruption* interruption) {
  return RunTool([&request] { return process::StartTool(request); }, limit, interruption);
}

}  // namespace ventrel
