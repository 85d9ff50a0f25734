#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/option_declarations.h"
#include "cli/output.h"
#include "cli/tool_folder.h"
#include "cli/value_options.h"
#include "link/runner.h"

namespace ventrel::cli {

// The file a command takes as its argument.
struct Operand {
  std::string name;  // as usage lines show it
  std::string text;
};

// One of a command's usage lines: with its operand or not, with the value options or not; the
// command's other options follow on each.
struct Synopsis {
  bool operand = false;
  bool valueOptions = false;
};
inline constexpr Synopsis kBareSynopsis{false, false};
inline constexpr Synopsis kOperandSynopsis{true, false};
inline constexpr Synopsis kValuesSynopsis{false, true};

struct CommandOption {
  const OptionDeclaration* declaration;
  bool required = false;  // shown without brackets; the command refuses to run without it
};

// A real use of the command, and what it does.
struct Example {
  std::string what;
  std::string line;  // the arguments after the program's name
};

// Everything a command's help, the program's help and the manual page say about a command.
struct CommandDeclaration {
  std::string name;
  std::string summary;      // one sentence for the list of commands
  std::string description;  // the paragraph of its own help page
  std::optional<Operand> operand;
  bool valueOptions = false;
  std::vector<CommandOption> options;  // besides the value options and -h/--help
  std::vector<Synopsis> synopses;
  std::vector<Example> examples;
};

class Invocation;

// What a command does once its command line is read, saying each thing in `output` as it
// happens. Throws Failure, whose line the program adds after whatever was said.
using CommandAction = void (*)(const Invocation& command, ToolRunner& runner, Output& output);

// One command of ventrel-cli: its declaration, which prints its help, and its action.
class Command {
 public:
  Command(CommandDeclaration declaration, CommandAction action);

  const CommandDeclaration& Declaration() const { return declaration_; }
  const std::string& Name() const { return declaration_.name; }
  // The command's usage lines, without the program's name.
  std::vector<std::string> UsageLines() const;
  // Every option it takes, -h/--help and -q/--quiet first, then the value options and its own.
  std::vector<const OptionDeclaration*> Options() const;
  bool Takes(const OptionDeclaration& option) const;
  // Whether `argument` is one of its options that takes a value in the next argument.
  bool TakesValueAfter(std::string_view argument) const;
  // The command's own help page.
  std::string Help() const;
  CommandAction Action() const { return action_; }

 private:
  CommandDeclaration declaration_;
  CommandAction action_;
};

// One option as the command line gave it: each time it was given, its text as typed; a flag
// counts as "true".
struct GivenOption {
  const OptionDeclaration* declaration;
  std::vector<std::string> texts;
  std::size_t lastAt = 0;  // the place of the word that gave the last text
};

// A command as the command line called it: what it was given, read but not yet judged.
class Invocation {
 public:
  Invocation(const Command& command, std::vector<GivenOption> options,
             std::optional<std::string> operand);

  const Command& Called() const { return command_; }
  const std::string& Name() const { return command_.Name(); }

  // A usage error of this command: Failure(kUsage) with a pointer to its help.
  [[noreturn]] void UsageError(const std::string& message) const;

  // What was given on the command line, if it was.
  std::optional<std::string> Given(const OptionDeclaration& option) const;
  bool Switched(const OptionDeclaration& option) const;
  std::optional<std::string> GivenOperand() const { return operand_; }
  ValueOptions GivenValues() const;
  // Where the board's tools are: the folder of --tools, else as FindToolPlace looks for them.
  ToolPlace ToolFolder() const;

 private:
  const GivenOption* Find(const OptionDeclaration& option) const;

  const Command& command_;
  std::vector<GivenOption> options_;
  std::optional<std::string> operand_;
};

// What each command does, each in its own command_<name>.cpp.
void RunWrite(const Invocation& command, ToolRunner& runner, Output& output);
void RunSet(const Invocation& command, ToolRunner& runner, Output& output);
void RunRead(const Invocation& command, ToolRunner& runner, Output& output);
void RunShow(const Invocation& command, ToolRunner& runner, Output& output);
void RunMake(const Invocation& command, ToolRunner& runner, Output& output);

// The commands, in the order the help lists them (command_list.cpp).
std::vector<Command> AllCommands();

}  // namespace ventrel::cli
