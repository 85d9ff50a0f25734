#include "cli/send_frame.h"

#include <cstddef>

#include "codec/frames.h"
#include "link/tools.h"

namespace ventrel::cli {

namespace {

// The send tool answers a taken frame with at most this many bytes.
constexpr std::size_t kMaxWrittenReplyBytes = 3;

}  // namespace

BoardOutcome WriteFrameToBoard(ToolRunner& runner, const std::string& frame) {
  BoardOutcome outcome;
  const std::string argument = BuildSendArgument(frame);
  outcome.displayText = argument;
  const RunResult sent = runner.Run(ToolRequest{kSendTool, {argument}});
  // Silence from a tool that never ran, or that crashed, says nothing about the board.
  if (!sent.started) {
    outcome.message = sent.startFailure.empty() ? MissingFileMessage(kSendTool)
                                                : StartFailureMessage(kSendTool, sent.startFailure);
  } else if (!sent.abnormalEnd.empty()) {
    outcome.message = StartFailureMessage(kSendTool, sent.abnormalEnd);
  } else if (sent.output.size() <= kMaxWrittenReplyBytes) {
    outcome.message = kWrittenMessage;
  } else {
    outcome.message = kBoardNotFoundMessage;
  }
  return outcome;
}

}  // namespace ventrel::cli
