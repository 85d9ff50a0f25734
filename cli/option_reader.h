#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command.h"
#include "cli/option_declarations.h"

namespace ventrel::cli {

// A usage error of the command line as a whole: Failure(kUsage) with a pointer to the program's
// help.
[[noreturn]] void CommandLineError(const std::string& message);
std::string WithProgramHelp(const std::string& message);

// A word of one part of the command line that the part's options do not take.
struct StrayOption {
  std::string name;  // as typed: "--save" of "--save=x", "-x" of "-qx"
  std::size_t at;    // the word's place in the command line
};

// A mistake of the command line, where it was typed: the first one typed is the one reported.
struct UsageProblem {
  std::size_t at;
  std::string message;  // the whole line, with its pointer to the help
};

// The words of one part of the command line (the program's, or a command's after its name),
// read against the options that part takes: each option as often as given, and the words that
// are no option, one at a time. Reading never stops at a mistake; each is kept where it was
// typed.
class OptionReader {
 public:
  // Reads `arguments` from `at`, which is where the part begins.
  OptionReader(const std::vector<std::string>& arguments, std::size_t at,
               const std::vector<const OptionDeclaration*>& options);

  // The next word that is no option, or none at the end. Options go on after it; after "--"
  // every word is one of these.
  std::optional<std::string> NextOperand();
  bool OptionsEnded() const { return ended_; }
  // Where the words not read yet begin; after NextOperand, the returned word is just before.
  std::size_t At() const { return at_; }

  // The options as given, each with the last value it was given.
  std::vector<GivenOption> Given() const;
  const std::vector<StrayOption>& Strays() const { return strays_; }
  const std::vector<UsageProblem>& Problems() const { return problems_; }

 private:
  GivenOption* Find(std::string_view name);
  void Long(const std::string& word, std::size_t at);
  void Short(const std::string& word, std::size_t at);
  void Take(GivenOption& option, const std::string& typed, std::size_t at,
            const std::optional<std::string>& attached);

  const std::vector<std::string>& arguments_;
  std::size_t at_;
  std::vector<GivenOption> given_;
  std::vector<StrayOption> strays_;
  std::vector<UsageProblem> problems_;
  bool ended_ = false;
};

}  // namespace ventrel::cli
