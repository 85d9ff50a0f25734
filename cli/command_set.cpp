// The set command: what it does (its texts are in command_list.cpp).
#include <string>
#include <vector>

#include "cli/board_session.h"
#include "cli/command.h"
#include "cli/exit_codes.h"
#include "cli/help.h"
#include "cli/window_changes.h"
#include "cli/wording.h"
#include "codec/frames.h"
#include "link/board.h"

namespace ventrel::cli {

namespace {

// A value the board holds outside its range cannot go back as it is, since send.exe refuses it,
// and set changes no value it was not given: the user gives it, or nothing is written.
void RefuseOutOfRange(const RepeaterSettings& settings, const std::string& keptMorseField) {
  std::vector<OutOfRange> found = OutOfRangeValues(settings);
  if (const auto callsign = LongMorseField(keptMorseField)) found.insert(found.begin(), *callsign);
  if (found.empty()) return;
  std::vector<std::string> values;
  std::vector<std::string> options;
  for (const OutOfRange& value : found) {
    values.push_back(value.text);
    options.push_back(value.option);
  }
  throw Failure(
      ExitCode::kUsage,
      "set: a placa tem valores fora da faixa, que o send.exe recusa: " + Joined(values, "; ") +
          ". Para gravar, dê também " + Enumeration(options) + ". Nada foi gravado.");
}

}  // namespace

// set: changes only the given values on the board and checks that it holds them.
void RunSet(const Invocation& command, ToolRunner& runner, Output& output) {
  const ValueOptions values = command.GivenValues();
  if (!values.Any()) command.UsageError("set: falta uma opção de valor; nada foi gravado.");
  // A refused value reaches no board.
  SettingsFromOptions(values);

  BoardSession board(runner, command.ToolFolder(), output);
  BoardReply taken;
  try {
    taken = board.Read();
  } catch (const Failure& failure) {
    throw Failure(failure.code(), std::string(failure.what()) + " Nada foi gravado.");
  }
  // Values not given go back as the board gave them, the Morse field byte for byte: its pauses
  // live there alone, not in the decoded callsign.
  const RepeaterSettings settings = SettingsFromOptions(values, taken.settings);
  RefuseOutOfRange(settings, values[kCallsignValue] ? std::string() : taken.morseField);
  std::string frame;
  if (values[kCallsignValue]) {
    NoteMorsePauses(settings, output);
    frame = BuildWriteFrame(settings);
  } else {
    frame = BuildWriteFrame(settings, taken.morseField);
  }

  board.Write(frame);
  output.BoardChanged();
  output.Print(std::string(kWrittenMessage) + "\n");
  board.Verify(frame);
  output.Print(std::string(kVerifiedMessage) + "\n");
}

}  // namespace ventrel::cli
