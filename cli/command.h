#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/option_declarations.h"
#include "cli/output.h"
#include "cli/value_options.h"
#include "link/runner.h"

namespace CLI {
class App;
class Option;
}  // namespace CLI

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

class Command;

// What a command does once its command line is parsed, saying each thing in `output` as it
// happens. Throws Failure, whose line the program adds after whatever was said.
using CommandAction = void (*)(const Command& command, ToolRunner& runner, Output& output);

// One command of ventrel-cli. It owns its declaration, so it prints its own help; it binds its
// options on its parser and runs its action from what was parsed.
class Command {
 public:
  Command(CommandDeclaration declaration, CommandAction action);
  Command(const Command&) = delete;
  Command& operator=(const Command&) = delete;

  const CommandDeclaration& Declaration() const { return declaration_; }
  const std::string& Name() const { return declaration_.name; }
  // The command's usage lines, without the program's name.
  std::vector<std::string> UsageLines() const;
  // Whether `argument` is one of its options that takes a value in the next argument.
  bool TakesValueAfter(std::string_view argument) const;
  bool Takes(const OptionDeclaration& option) const;

  // Adds the command, with its -h/--help and its own options, to the program's parser.
  void Attach(CLI::App& program);
  bool HelpAsked() const { return helpAsked_; }
  bool Chosen() const;

  // The command's own help page.
  std::string Help() const;

  // Refuses what the parser let through: a file or folder option given an empty name.
  void CheckGiven() const;

  void Run(ToolRunner& runner, Output& output) const { action_(*this, runner, output); }

  // A usage error of this command: Failure(kUsage) with a pointer to its help.
  [[noreturn]] void UsageError(const std::string& message) const;

  // What was given on the command line, if it was.
  std::optional<std::string> Given(const OptionDeclaration& option) const;
  bool Switched(const OptionDeclaration& option) const;
  std::optional<std::string> GivenOperand() const;
  ValueOptions GivenValues() const;
  // The folder of --tools; the working directory when it was not given.
  std::filesystem::path ToolFolder() const;

 private:
  struct Bound {
    const OptionDeclaration* declaration;
    std::string text;
    bool on = false;
    CLI::Option* option = nullptr;
  };
  void Bind(CLI::App& parser, const OptionDeclaration& declaration);
  const Bound* Find(const OptionDeclaration& option) const;

  CommandDeclaration declaration_;
  CommandAction action_;
  std::vector<Bound> bound_;
  std::string operandText_;
  CLI::Option* operand_ = nullptr;
  CLI::App* parser_ = nullptr;
  bool helpAsked_ = false;
};

// The commands, in the order the help lists them: the build writes this from its list of commands.
std::vector<std::unique_ptr<Command>> AllCommands();

}  // namespace ventrel::cli
