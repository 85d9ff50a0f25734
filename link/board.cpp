#include "link/board.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "link/tools.h"

namespace ventrel {

namespace {

// The send tool answers a taken frame with at most this many bytes.
constexpr std::size_t kMaxWrittenReplyBytes = 3;

// For a tool that did not start: missing from the working directory, the tools' folder, or there
// but refused, with the system's reason.
std::string NotStartedMessage(const std::string& tool, const RunResult& run) {
  if (!run.startMessage.empty()) return run.startMessage;
  return run.startFailure.empty() ? MissingFileReport(tool, {"."})
                                  : StartFailureMessage(tool, run.startFailure);
}

// A send tool that crashed or could not load its libraries printed nothing about the board, and
// its silence must not read as a board that took the frame; nor may the silence of one that was
// ended. Its exit code otherwise stays unjudged.
std::optional<std::string> SendCouldNotRun(const RunResult& run, const std::string& what) {
  if (run.interrupted) return kInterruptedMessage;
  if (!run.started) return NotStartedMessage(kSendTool, run);
  if (run.timedOut) return ToolLimitMessage(kSendTool, kSendLimit, what);
  if (!run.abnormalEnd.empty()) return StartFailureMessage(kSendTool, run.abnormalEnd);
  return std::nullopt;
}

// The end the kill command gives receive.exe, or the runner's own at the limit, closes every
// read; any other end that the system calls abnormal is a crash.
bool ReceiveCrashed(const RunResult& run) {
  if (run.abnormalEnd.empty()) return false;
  return run.signal == 0 || run.signal != KillReceiveSignal();
}

}  // namespace

std::string ToolLimitMessage(const std::string& tool, std::chrono::milliseconds limit,
                             const std::string& what) {
  const auto seconds = std::chrono::ceil<std::chrono::seconds>(limit).count();
  return "Erro: " + tool + " não terminou em " + std::to_string(seconds) +
         " segundos e foi encerrado.\nA placa pode ou não ter recebido " + what + ".";
}

BoardOutcome WriteSettingsToBoard(ToolRunner& runner, const RepeaterSettings& settings) {
  return WriteFrameToBoard(runner, BuildWriteFrame(settings));
}

BoardOutcome WriteFrameToBoard(ToolRunner& runner, const std::string& frame) {
  BoardOutcome outcome;
  const std::string argument = BuildSendArgument(frame);
  outcome.displayText = argument;

  const RunResult sent = runner.Run(ToolRequest{kSendTool, {argument}}, kSendLimit);
  if (auto failure = SendCouldNotRun(sent, "as configurações")) {
    // Silence from a tool that never ran says nothing about the board.
    outcome.message = std::move(*failure);
  } else if (sent.printedBytes <= kMaxWrittenReplyBytes) {
    outcome.message = kWrittenMessage;
  } else {
    outcome.message = kBoardNotFoundMessage;
  }
  return outcome;
}

BoardOutcome ReadSettingsFromBoard(ToolRunner& runner) {
  BoardOutcome outcome;

  const RunResult request =
      runner.Run(ToolRequest{kSendTool, {std::string(kReadRequest)}}, kSendLimit);
  if (auto failure = SendCouldNotRun(request, "o pedido de leitura")) {
    outcome.message = std::move(*failure);
    return outcome;
  }
  if (request.printedBytes != 0) {
    outcome.message = kBoardNotFoundMessage;
    return outcome;
  }

  // The reaper ends receive.exe about a second after its start; without it the limit does. Either
  // way that end, forced as it is, is how a read ends. The reaper is ours: it has ended, by its
  // own kill or by being stopped first, before the read goes on, so it never ends the
  // receive.exe of a later read. The working directory is the tools' folder.
  std::unique_ptr<OwnedProgram> reaper =
      runner.LaunchOwned(ReaperLaunch(".", RunningProgramFolder()));
  const auto limit = reaper ? kReaperDelay + kReceiveGrace : kReaperDelay;
  const RunResult received = runner.Run(ToolRequest{kReceiveTool, {}}, limit);
  reaper.reset();
  if (received.interrupted) {
    outcome.message = kInterruptedMessage;
    return outcome;
  }
  if (!received.started) {
    outcome.message = NotStartedMessage(kReceiveTool, received);
    return outcome;
  }
  if (ReceiveCrashed(received)) {
    outcome.message = StartFailureMessage(kReceiveTool, received.abnormalEnd);
    return outcome;
  }
  if (received.printedBytes < kMinReplyBytes) {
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
