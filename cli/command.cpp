#include "cli/command.h"

#include <CLI/CLI.hpp>
#include <utility>

#include "cli/exit_codes.h"
#include "cli/help.h"

namespace ventrel::cli {

Command::Command(std::string name, std::string summary, std::vector<std::string> usage)
    : name_(std::move(name)), summary_(std::move(summary)), usage_(std::move(usage)) {}

void Command::Attach(CLI::App& program) {
  parser_ = program.add_subcommand(name_);
  parser_->set_help_flag();
  parser_->add_flag("-h,--help", helpAsked_);
  Define(*parser_);
}

bool Command::Chosen() const { return parser_ != nullptr && parser_->parsed(); }

std::string Command::Help() const {
  std::string text = "Uso:\n";
  for (const std::string& line : usage_) text += "  ventrel-cli " + line + "\n";
  text += "\n" + Paragraph(summary_) + "\nOpções:\n" + OptionsHelp();
  text += HelpOption("-h, --help", "mostra esta ajuda.");
  return text + "\n" + ExitCodesHelp();
}

void Command::UsageError(const std::string& message) const {
  throw Failure(ExitCode::kUsage, message + " Veja ventrel-cli help " + name_ + ".");
}

}  // namespace ventrel::cli
