// ventrel-cli: the window's board operations and settings files from a terminal. Reads the
// command line against the commands' declarations and runs the command it names.
#include <optional>
#include <string>
#include <vector>

#include "cli/command.h"
#include "cli/command_line.h"
#include "cli/exit_codes.h"
#include "cli/help.h"
#include "cli/option_declarations.h"
#include "cli/option_reader.h"
#include "cli/output.h"
#include "cli/printable.h"
#include "cli/terminal.h"
#include "cli/unexpected_error.h"
#include "cli/wording.h"
#include "link/interruption.h"
#include "link/runner.h"
#include "platform/system_language.h"

namespace ventrel::cli {

namespace {

void Dispatch(const std::vector<Command>& commands, const CommandLine& line, ToolRunner& runner,
              Output& output) {
  if (line.unknownCommand) throw Failure(ExitCode::kUsage, *line.mistake);
  if (line.versionAsked) {
    output.Print(std::string("ventrel-cli ") + VENTREL_VERSION + "\n");
    return;
  }
  if (line.helpAsked) {
    // "--help show" is show's help, as "show --help" is.
    output.Print(line.invocation ? line.invocation->Called().Help() : GeneralHelp(commands));
    return;
  }
  if (line.mistake) throw Failure(ExitCode::kUsage, *line.mistake);
  if (line.helpCommand) {
    if (line.helpTopic.empty() || line.helpTopic == "help") {
      output.Print(GeneralHelp(commands));
      return;
    }
    const Command* command = FindCommand(commands, line.helpTopic);
    if (command == nullptr)
      throw Failure(ExitCode::kUsage, UnknownCommandMessage(commands, line.helpTopic));
    output.Print(command->Help());
    return;
  }
  if (!line.invocation) CommandLineError("Falta o comando: " + CommandNames(commands, "ou") + ".");
  line.invocation->Called().Action()(*line.invocation, runner, output);
}

// The whole program: `arguments` are UTF-8 and start with the program's name. Everything it says
// goes to `output` as it happens; returns the exit code of the command, before the streams have
// had their say (Output::FinalExitCode).
int RunCli(const std::vector<std::string>& arguments, ToolRunner& runner, Output& output) {
  try {
    const std::vector<Command> commands = AllCommands();
    const CommandLine line = ReadCommandLine(commands, arguments);
    if (line.quiet) output.BeQuiet();
    Dispatch(commands, line, runner, output);
  } catch (const Failure& failure) {
    output.Error(failure.what());
    return static_cast<int>(failure.code());
  } catch (const std::exception& error) {
    // Nothing the commands expect (no memory, a fault of the program): a failed run.
    output.Error(UnexpectedErrorMessage(error));
    return static_cast<int>(ExitCode::kBoard);
  }
  return static_cast<int>(ExitCode::kDone);
}

}  // namespace
}  // namespace ventrel::cli

int main(int argc, char** argv) {
  ventrel::FollowUserLanguage();
  ventrel::cli::GuardStandardStreams();
  // Ends the tools' runs when a signal comes during a board operation.
  const ventrel::Interruption interruption;
  ventrel::cli::Output output(ventrel::cli::WriteStandardOutput, ventrel::cli::WriteStandardError);
  // Making Wine's prefix for the Windows tools, the first time, is a step of its own.
  ventrel::SystemToolRunner runner(interruption, [&output](const std::string& text) {
    if (!text.empty()) output.Step(text);
  });
  const int code = ventrel::cli::RunCli(ventrel::cli::Utf8Arguments(argc, argv), runner, output);
  const int exitCode = output.FinalExitCode(code);
  ventrel::cli::EndByInterruptingSignal();
  return exitCode;
}
