#include "cli/command.h"

#include <CLI/CLI.hpp>
#include <utility>

#include "cli/exit_codes.h"
#include "cli/help.h"
#include "cli/tool_folder.h"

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

bool Command::Takes(const OptionDeclaration& option) const {
  if (declaration_.valueOptions)
    for (const OptionDeclaration& value : kValueOptions)
      if (&value == &option) return true;
  for (const CommandOption& own : declaration_.options)
    if (own.declaration == &option) return true;
  return false;
}

bool Command::TakesValueAfter(std::string_view argument) const {
  const auto named = [argument](const OptionDeclaration& option) {
    if (!option.TakesValue()) return false;
    for (const std::string& name : option.names)
      if (name == argument) return true;
    return false;
  };
  if (declaration_.valueOptions)
    for (const OptionDeclaration& value : kValueOptions)
      if (named(value)) return true;
  for (const CommandOption& own : declaration_.options)
    if (named(*own.declaration)) return true;
  return false;
}

void Command::Bind(CLI::App& parser, const OptionDeclaration& declaration) {
  Bound& bound = bound_.emplace_back(Bound{&declaration, {}, false, nullptr});
  bound.option = declaration.TakesValue() ? parser.add_option(declaration.ParserNames(), bound.text)
                                          : parser.add_flag(declaration.ParserNames(), bound.on);
}

void Command::Attach(CLI::App& program) {
  parser_ = program.add_subcommand(declaration_.name);
  parser_->set_help_flag();
  parser_->add_flag(kHelpOption.ParserNames(), helpAsked_);
  if (declaration_.operand) operand_ = parser_->add_option("operand", operandText_);
  // The bound options are found again by address: no reallocation once bound.
  bound_.reserve(kValueOptions.size() + declaration_.options.size());
  if (declaration_.valueOptions)
    for (const OptionDeclaration& value : kValueOptions) Bind(*parser_, value);
  for (const CommandOption& own : declaration_.options) Bind(*parser_, *own.declaration);
}

bool Command::Chosen() const { return parser_ != nullptr && parser_->parsed(); }

std::string Command::Help() const { return CommandHelp(*this); }

void Command::CheckGiven() const {
  for (const Bound& bound : bound_)
    if (bound.declaration->namesAPath && bound.option->count() > 0 && bound.text.empty())
      UsageError(bound.declaration->names.front() + ": o nome está vazio.");
}

void Command::UsageError(const std::string& message) const {
  throw Failure(ExitCode::kUsage, message + " Veja ventrel-cli help " + Name() + ".");
}

const Command::Bound* Command::Find(const OptionDeclaration& option) const {
  for (const Bound& bound : bound_)
    if (bound.declaration == &option) return &bound;
  return nullptr;
}

std::optional<std::string> Command::Given(const OptionDeclaration& option) const {
  const Bound* bound = Find(option);
  if (bound == nullptr || bound->option->count() == 0) return std::nullopt;
  return bound->text;
}

bool Command::Switched(const OptionDeclaration& option) const {
  const Bound* bound = Find(option);
  return bound != nullptr && bound->on;
}

std::optional<std::string> Command::GivenOperand() const {
  if (operand_ == nullptr || operand_->count() == 0) return std::nullopt;
  return operandText_;
}

ValueOptions Command::GivenValues() const {
  ValueOptions values;
  for (std::size_t i = 0; i < kValueOptions.size(); ++i) values.given[i] = Given(kValueOptions[i]);
  return values;
}

std::filesystem::path Command::ToolFolder() const {
  const std::optional<std::string> folder = Given(kToolsOption);
  return folder ? PathFromUtf8(*folder) : std::filesystem::path(".");
}

}  // namespace ventrel::cli
