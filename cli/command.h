#pragma once

#include <memory>
#include <string>
#include <vector>

#include "cli/output.h"
#include "link/runner.h"

namespace CLI {
class App;
}

namespace ventrel::cli {

// One command of ventrel-cli. It owns its name, what it does, its usage lines and its options,
// so it prints its own help; it declares its options on its parser and runs from what was parsed.
class Command {
 public:
  Command(std::string name, std::string summary, std::vector<std::string> usage);
  virtual ~Command() = default;
  Command(const Command&) = delete;
  Command& operator=(const Command&) = delete;

  const std::string& Name() const { return name_; }
  const std::string& Summary() const { return summary_; }
  const std::vector<std::string>& Usage() const { return usage_; }

  // Adds the command, with its -h/--help and its own options, to the program's parser.
  void Attach(CLI::App& program);
  bool HelpAsked() const { return helpAsked_; }
  bool Chosen() const;

  // The command's own help page.
  std::string Help() const;

  // Runs from what the parser filled, saying each thing in `output` as it happens. Throws
  // Failure, whose line the program adds after whatever was said.
  virtual void Run(ToolRunner& runner, Output& output) = 0;

 protected:
  virtual void Define(CLI::App& parser) = 0;
  // The option lines of its help page, -h/--help aside.
  virtual std::string OptionsHelp() const = 0;

  // A usage error of this command: Failure(kUsage) with a pointer to its help.
  [[noreturn]] void UsageError(const std::string& message) const;

 private:
  std::string name_;
  std::string summary_;
  std::vector<std::string> usage_;
  CLI::App* parser_ = nullptr;
  bool helpAsked_ = false;
};

// write, set, read, show and make, in the order the help lists them.
std::vector<std::unique_ptr<Command>> AllCommands();

}  // namespace ventrel::cli
