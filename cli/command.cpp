/*
 * Holds what a command declares and what one call of it was given. A Command derives its usage
 * lines and option list from its declaration, and the command line reader matches typed words
 * against that list. The reader then builds an Invocation, through which the action asks for its
 * options, values and tool folder. An Invocation keeps only a reference to its Command, which must
 * outlive it.
 */
#include "cli/command.h"

#include <utility>

#include "cli/exit_codes.h"
#include "cli/help.h"
#include "files/path_text.h"
#include "link/tools.h"

namespace ventrel::cli {

Command::Command(CommandDeclaration declaration, CommandAction action)
    : declaration_(std::move(declaration)), action_(action) {}

std::vector<std::string> Command::UsageLines() const {
  std::vector<std::string> lines;
  for (const Synopsis& synopsis : declaration_.synopses) {
    std::string line = declaration_.name;
    if (synopsis.operand && declaration_.operand) line += " " + declaration_.operand->name;
    if (synopsis.valueOptions) line += " [opções de valor]";
    for (const CommandOption& option : declaration_.options) {
      const std::string shown = option.declaration->InUsage();
      line += option.required ? " " + shown : " [" + shown + "]";
    }
    lines.push_back(line);
  }
  return lines;
}

std::vector<const OptionDeclaration*> Command::Options() const {
  std::vector<const OptionDeclaration*> options{&kHelpOption, &kQuietOption};
  if (declaration_.valueOptions)
    for (const OptionDeclaration& value : kValueOptions) options.push_back(&value);
  for (const CommandOption& own : declaration_.options) options.push_back(own.declaration);
  return options;
}

// Compares addresses, so `option` must be the declared object itself and not a copy. Help and
// quiet give false because every command has them.
bool Command::Takes(const OptionDeclaration& option) const {
  for (const OptionDeclaration* taken : Options())
    if (taken == &option && taken != &kHelpOption && taken != &kQuietOption) return true;
  return false;
}

bool Command::TakesValueAfter(std::string_view argument) const {
  for (const OptionDeclaration* option : Options())
    if (option->TakesValue() && option->Named(argument)) return true;
  return false;
}

std::string Command::Help() const { return CommandHelp(*this); }

Invocation::Invocation(const Command& command, std::vector<GivenOption> options,
                       std::optional<std::string> operand)
    : command_(command), options_(std::move(options)), operand_(std::move(operand)) {}

void Invocation::UsageError(const std::string& message) const {
  // The message must bring its own full stop: "make: falta -o ARQUIVO." gains " Veja ventrel-cli
  // help make."
  throw Failure(ExitCode::kUsage, message + " Veja ventrel-cli help " + Name() + ".");
}

const GivenOption* Invocation::Find(const OptionDeclaration& option) const {
  // An entry without texts counts as not given.
  for (const GivenOption& given : options_)
    if (given.declaration == &option && !given.texts.empty()) return &given;
  return nullptr;
}

std::optional<std::string> Invocation::Given(const OptionDeclaration& option) const {
  const GivenOption* given = Find(option);
  if (given == nullptr) return std::nullopt;
  // The last text wins: --tail 500 --tail 1000 gives "1000".
  return given->texts.back();
}

bool Invocation::Switched(const OptionDeclaration& option) const { return Find(option) != nullptr; }

ValueOptions Invocation::GivenValues() const {
  ValueOptions values;
  // Index i means the same value in kValueOptions and in `given`, so both must keep one order.
  for (std::size_t i = 0; i < kValueOptions.size(); ++i) values.given[i] = Given(kValueOptions[i]);
  return values;
}

ToolPlace Invocation::ToolFolder() const {
  const std::optional<std::string> folder = Given(kToolsOption);
  return FindToolPlace(folder ? std::optional(PathFromUtf8(*folder)) : std::nullopt,
                       RunningProgramFolder());
}

}  // namespace ventrel::cli
