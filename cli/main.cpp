// ventrel-cli: the window's board operations and settings files from a terminal. Reads the
// command line against the commands' declarations and runs the command it names.
#include <optional>
#include <string>
#include <vector>

#include "cli/command.h"
#include "cli/exit_codes.h"
#include "cli/help.h"
#include "cli/option_declarations.h"
#include "cli/option_reader.h"
#include "cli/output.h"
#include "cli/printable.h"
#include "cli/terminal.h"
#include "cli/wording.h"
#include "link/interruption.h"
#include "link/runner.h"
#include "platform/system_language.h"

namespace ventrel::cli {

namespace {

// "write, set, read, show, make e help", with `conjunction` before the last one.
std::string Names(const std::vector<Command>& commands, std::string_view conjunction) {
  std::vector<std::string> names;
  for (const Command& command : commands) names.push_back(command.Name());
  names.emplace_back("help");
  return Enumeration(names, conjunction);
}

[[noreturn]] void UnknownCommand(const std::vector<Command>& commands, const std::string& name) {
  CommandLineError("Comando desconhecido: " + Printable(name) + ". Os comandos são " +
                   Names(commands, "e") + ".");
}

const Command* Find(const std::vector<Command>& commands, std::string_view name) {
  for (const Command& command : commands)
    if (command.Name() == name) return &command;
  return nullptr;
}

// The command line as read: the program's options, the command and its words.
struct CommandLine {
  bool helpAsked = false;
  bool versionAsked = false;
  bool quiet = false;
  bool helpCommand = false;  // "help", with its own -h/--help in helpAsked
  std::string helpTopic;
  std::optional<Invocation> invocation;
  std::vector<std::string> extras;
};

bool On(const std::vector<GivenOption>& options, const OptionDeclaration& option) {
  for (const GivenOption& given : options)
    if (given.declaration == &option) return !given.texts.empty();
  return false;
}

// Reads the whole command line. A word where the command goes must name one, unless the options
// ended before it; the command's words are read in full before any option is judged, the
// program's options before the command's.
CommandLine Read(const std::vector<Command>& commands, const std::vector<std::string>& arguments) {
  CommandLine line;
  OptionReader program(arguments, 1, {&kHelpOption, &kVersionOption, &kQuietOption}, line.extras);
  std::optional<std::string> name;
  while ((name = program.NextOperand())) {
    if (*name == "help" || Find(commands, *name) != nullptr) break;
    // Where the command goes, a word is a command or a mistake, after "--" as before it.
    if (program.OptionsEnded() || !name->starts_with('-')) UnknownCommand(commands, *name);
    line.extras.push_back(*name);
  }
  const Command* command = name ? Find(commands, *name) : nullptr;
  OptionReader own(
      arguments, program.At(),
      command != nullptr ? command->Options() : std::vector<const OptionDeclaration*>{&kHelpOption},
      line.extras);
  std::optional<std::string> operand;
  const bool takesOperand = command == nullptr || command->Declaration().operand.has_value();
  while (name) {
    std::optional<std::string> word = own.NextOperand();
    if (!word) break;
    if (takesOperand && !operand)
      operand = std::move(word);
    else
      line.extras.push_back(*word);
  }
  // The program's options are judged before the command's.
  const std::vector<GivenOption> programOptions = program.Judged();
  line.helpAsked = On(programOptions, kHelpOption);
  line.versionAsked = On(programOptions, kVersionOption);
  line.quiet = On(programOptions, kQuietOption);
  if (line.versionAsked) return line;
  std::vector<GivenOption> options = own.Judged();
  line.quiet = line.quiet || On(options, kQuietOption);
  if (command != nullptr) {
    line.invocation.emplace(*command, std::move(options), std::move(operand));
  } else if (name) {
    line.helpCommand = true;
    line.helpAsked = line.helpAsked || On(options, kHelpOption);
    line.helpTopic = operand.value_or("");
  }
  return line;
}

// What an option-like word names: "--save" of "--save=x".
std::string OptionName(const std::string& word) { return word.substr(0, word.find('=')); }

bool OptionLike(const std::string& word) { return word.size() > 1 && word[0] == '-'; }

// Arguments that no command or option takes, in the order given; an option the command does not
// take is named as such.
void RefuseExtras(const std::vector<std::string>& extras, const Invocation* command) {
  if (extras.empty()) return;
  for (const std::string& extra : extras) {
    if (!OptionLike(extra)) continue;
    const std::string name = Printable(OptionName(extra));
    if (command == nullptr) CommandLineError("Opção desconhecida: " + name + ".");
    command->UsageError(name + " não é uma opção de " + command->Name() + ".");
  }
  std::vector<std::string> shown;
  for (const std::string& extra : extras) shown.push_back(Printable(extra));
  CommandLineError((shown.size() > 1 ? "Argumentos inesperados: " : "Argumento inesperado: ") +
                   Joined(shown, " ") + ".");
}

// Refuses what the command line let through: a file or folder option given an empty name.
void RefuseEmptyNames(const Invocation& command) {
  for (const OptionDeclaration* option : command.Called().Options()) {
    const std::optional<std::string> given = command.Given(*option);
    if (option->NamesAPath() && given && given->empty())
      command.UsageError(option->names.front() + ": o nome está vazio.");
  }
}

void Dispatch(const std::vector<Command>& commands, const CommandLine& line, ToolRunner& runner,
              Output& output) {
  if (line.helpAsked) {
    // "--help show" is show's help, as "show --help" is.
    output.Print(line.invocation ? line.invocation->Called().Help() : GeneralHelp(commands));
    return;
  }
  if (line.helpCommand) {
    RefuseExtras(line.extras, nullptr);
    if (line.helpTopic.empty() || line.helpTopic == "help") {
      output.Print(GeneralHelp(commands));
      return;
    }
    const Command* command = Find(commands, line.helpTopic);
    if (command == nullptr) UnknownCommand(commands, line.helpTopic);
    output.Print(command->Help());
    return;
  }
  if (line.invocation && line.invocation->Switched(kHelpOption)) {
    output.Print(line.invocation->Called().Help());
    return;
  }
  RefuseExtras(line.extras, line.invocation ? &*line.invocation : nullptr);
  if (!line.invocation) CommandLineError("Falta o comando: " + Names(commands, "ou") + ".");
  RefuseEmptyNames(*line.invocation);
  line.invocation->Called().Action()(*line.invocation, runner, output);
}

// The whole program: `arguments` are UTF-8 and start with the program's name. Everything it says
// goes to `output` as it happens; returns the exit code of the command, before the streams have
// had their say (Output::FinalExitCode).
int RunCli(const std::vector<std::string>& arguments, ToolRunner& runner, Output& output) {
  try {
    const std::vector<Command> commands = AllCommands();
    const CommandLine line = Read(commands, arguments);
    if (line.quiet) output.BeQuiet();
    if (line.versionAsked) {
      output.Print(std::string("ventrel-cli ") + VENTREL_VERSION + "\n");
      return static_cast<int>(ExitCode::kDone);
    }
    Dispatch(commands, line, runner, output);
  } catch (const Failure& failure) {
    output.Error(failure.what());
    return static_cast<int>(failure.code());
  } catch (const std::exception& error) {
    // Nothing the commands expect (the working directory gone, no memory): a failed run.
    output.Error(OneLine(error.what()));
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
