#include "link/board.h"

#include <optional>
#include <string>
#include <utility>

#include "link/tools.h"

namespace ventrel {

namespace {

// The send tool answers a taken frame with at most this many bytes.
constexpr std::size_t kMaxWrittenReplyBytes = 3;

// For a tool that did not start: missing, or there but refused, with the system's reason.
std::string NotStartedMessage(const std::string& tool, const RunResult& run) {
  return run.startFailure.empty() ? MissingFileMessage(tool)
                                  : StartFailureMessage(tool, run.startFailure);
}

// A send tool that crashed or could not load its libraries printed nothing about the board, and
// its silence must not read as a board that took the frame. Its exit code otherwise stays unjudged.
std::optional<std::string> SendCouldNotRun(const RunResult& run) {
  if (!run.started) return NotStartedMessage(kSendTool, run);
  if (!run.abnormalEnd.empty()) return StartFailureMessage(kSendTool, run.abnormalEnd);
  return std::nullopt;
}

}  // namespace

BoardOutcome WriteSettingsToBoard(ToolRunner& runner, const RepeaterSettings& settings) {
  BoardOutcome outcome;
  const std::string argument = BuildSendArgument(settings);
  outcome.displayText = argument;

  const RunResult sent = runner.Run(ToolRequest{kSendTool, {argument}});
  if (auto failure = SendCouldNotRun(sent)) {
    // Silence from a tool that never ran says nothing about the board.
    outcome.message = std::move(*failure);
  } else if (sent.output.size() <= kMaxWrittenReplyBytes) {
    outcome.message = kWrittenMessage;
  } else {
    outcome.message = kBoardNotFoundMessage;
  }
  return outcome;
}

BoardOutcome ReadSettingsFromBoard(ToolRunner& runner) {
  BoardOutcome outcome;

  const RunResult request = runner.Run(ToolRequest{kSendTool, {std::string(kReadRequest)}});
  if (auto failure = SendCouldNotRun(request)) {
    outcome.message = std::move(*failure);
    return outcome;
  }
  if (!request.output.empty()) {
    outcome.message = kBoardNotFoundMessage;
    return outcome;
  }

  // The reaper ends receive.exe about a second after its start; without it the limit does. Either
  // way that end, forced as it is, is how a read ends: how receive.exe ended is not judged.
  const bool reaperLaunched =
      runner.Launch(LaunchRequest{kReaperFile, "", ShowCommand::ShowNormal});
  const auto limit = reaperLaunched ? kReaperDelay + kReceiveGrace : kReaperDelay;
  const RunResult received = runner.Run(ToolRequest{kReceiveTool, {}}, limit);
  if (!received.started) {
    outcome.message = NotStartedMessage(kReceiveTool, received);
    return outcome;
  }
  if (received.output.size() < kMinReplyBytes) {
    outcome.message = kNoDataMessage;
    return outcome;
  }

  BoardReply reply = ParseBoardReply(received.output);
  outcome.displayText = reply.morseText;
  outcome.reply = std::move(reply);
  outcome.message = kReadMessage;
  return outcome;
}

}  // namespace ventrel
