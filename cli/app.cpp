#include "cli/app.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <memory>

#include "cli/command.h"
#include "cli/exit_codes.h"
#include "cli/help.h"
#include "cli/option_declarations.h"
#include "cli/output.h"
#include "cli/report.h"
#include "cli/settings_files.h"
#include "cli/wording.h"

namespace ventrel::cli {

namespace {

constexpr const char* kSeeHelp = " Veja ventrel-cli --help.";

[[noreturn]] void Usage(const std::string& message) {
  throw Failure(ExitCode::kUsage, message + kSeeHelp);
}

// The parser's own messages are English; these say the same in the program's language.
std::string ParseErrorMessage(const CLI::ParseError& error) {
  const std::string what = error.what();
  const std::string option = Printable(what.substr(0, what.find(':')));
  if (dynamic_cast<const CLI::ArgumentMismatch*>(&error) != nullptr) {
    if (what.find("missing") != std::string::npos) return option + ": falta o valor." + kSeeHelp;
    if (what.find("At Most") != std::string::npos)
      return option + ": dado mais de uma vez." + kSeeHelp;
  }
  return "Uso incorreto (" + Printable(what) + ")." + kSeeHelp;
}

// Arguments that no command or option takes, in the order given.
void RefuseExtras(const CLI::App& app) {
  std::vector<std::string> extras = app.remaining(true);
  // The parser keeps the "--" that ended the options among the leftovers; it is no argument.
  if (const auto mark = std::find(extras.begin(), extras.end(), "--"); mark != extras.end())
    extras.erase(mark);
  if (extras.empty()) return;
  for (std::string& extra : extras) extra = Printable(extra);
  Usage((extras.size() > 1 ? "Argumentos inesperados: " : "Argumento inesperado: ") +
        Joined(extras, " ") + ".");
}

// The parser of the whole command line, with every command attached.
struct CommandLine {
  CLI::App app{"", "ventrel-cli"};
  std::vector<std::unique_ptr<Command>> commands = AllCommands();
  CLI::App* help = nullptr;
  std::string helpTopic;
  bool helpAsked = false;
  bool helpOfHelpAsked = false;

  CommandLine() {
    app.set_help_flag();
    app.add_flag(kHelpOption.ParserNames(), helpAsked);
    app.set_version_flag(kVersionOption.ParserNames(),
                         std::string("ventrel-cli ") + VENTREL_VERSION);
    app.require_subcommand(0, 1);
    app.allow_extras();  // refused by RefuseExtras, with the program's own words
    for (const auto& command : commands) command->Attach(app);
    help = app.add_subcommand("help");
    help->set_help_flag();
    help->add_flag(kHelpOption.ParserNames(), helpOfHelpAsked);
    help->add_option("command", helpTopic);
  }

  Command* Find(const std::string& name) const {
    for (const auto& command : commands)
      if (command->Name() == name) return command.get();
    return nullptr;
  }

  Command* Chosen() const {
    for (const auto& command : commands)
      if (command->Chosen()) return command.get();
    return nullptr;
  }

  // "write, set, read, show, make e help", with `conjunction` before the last one.
  std::string Names(std::string_view conjunction) const {
    std::vector<std::string> names;
    for (const auto& command : commands) names.push_back(command->Name());
    names.emplace_back("help");
    return Enumeration(names, conjunction);
  }
};

[[noreturn]] void UnknownCommand(const CommandLine& line, const std::string& name) {
  Usage("Comando desconhecido: " + Printable(name) + ". Os comandos são " + line.Names("e") + ".");
}

// Before the parser sees them: a word where the command goes must be one, and an option's value
// that looks like an option means that the value is missing (the parser would take it).
void CheckArguments(const CommandLine& line, const std::vector<std::string>& arguments) {
  std::size_t at = 1;
  while (at < arguments.size() && arguments[at].starts_with('-') && arguments[at] != "--") ++at;
  if (at >= arguments.size() || arguments[at] == "--" || arguments[at] == "help") return;
  const Command* command = line.Find(arguments[at]);
  if (command == nullptr) UnknownCommand(line, arguments[at]);
  for (++at; at + 1 < arguments.size() && arguments[at] != "--"; ++at) {
    if (!command->TakesValueAfter(arguments[at])) continue;
    const std::string& value = arguments[at + 1];
    if (value.starts_with('-') && value != kStandardStream)
      Usage(Printable(arguments[at]) + ": falta o valor.");
    ++at;
  }
}

void Dispatch(CommandLine& line, ToolRunner& runner, Output& output) {
  if (line.helpAsked || line.helpOfHelpAsked) {
    output.Print(GeneralHelp(line.commands));
    return;
  }
  if (line.help->parsed()) {
    RefuseExtras(line.app);
    if (line.helpTopic.empty() || line.helpTopic == "help") {
      output.Print(GeneralHelp(line.commands));
      return;
    }
    const Command* command = line.Find(line.helpTopic);
    if (command == nullptr) UnknownCommand(line, line.helpTopic);
    output.Print(command->Help());
    return;
  }
  Command* command = line.Chosen();
  if (command != nullptr && command->HelpAsked()) {
    output.Print(command->Help());
    return;
  }
  RefuseExtras(line.app);
  if (command == nullptr) Usage("Falta o comando: " + line.Names("ou") + ".");
  command->CheckGiven();
  command->Run(runner, output);
}

}  // namespace

int RunCli(const std::vector<std::string>& arguments, ToolRunner& runner, Output& output) {
  try {
    CommandLine line;
    CheckArguments(line, arguments);
    std::vector<const char*> argv;
    if (arguments.empty()) argv.push_back("ventrel-cli");
    for (const std::string& argument : arguments) argv.push_back(argument.c_str());
    try {
      line.app.parse(static_cast<int>(argv.size()), argv.data());
    } catch (const CLI::CallForVersion& version) {
      output.Print(std::string(version.what()) + "\n");
      return static_cast<int>(ExitCode::kDone);
    } catch (const CLI::ParseError& error) {
      throw Failure(ExitCode::kUsage, ParseErrorMessage(error));
    }
    Dispatch(line, runner, output);
  } catch (const Failure& failure) {
    output.Note(failure.what());
    return static_cast<int>(failure.code());
  } catch (const std::exception& error) {
    // Nothing the commands expect (the working directory gone, no memory): a failed run.
    output.Note(OneLine(error.what()));
    return static_cast<int>(ExitCode::kBoard);
  }
  return static_cast<int>(ExitCode::kDone);
}

}  // namespace ventrel::cli
