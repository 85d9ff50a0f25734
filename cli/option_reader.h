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

// The words of one part of the command line (the program's, or a command's after its name),
// read against the options that part takes: each option as often as given, and the words that
// are no option, one at a time. Throws Failure(kUsage) for a value left out.
class OptionReader {
 public:
  // Reads `arguments` from `at`, which is where the part begins. What is no option of the part
  // but looks like one goes to `extras`.
  OptionReader(const std::vector<std::string>& arguments, std::size_t at,
               const std::vector<const OptionDeclaration*>& options,
               std::vector<std::string>& extras);

  // The next word that is no option, or none at the end. Options go on after it; after "--"
  // every word is one of these.
  std::optional<std::string> NextOperand();
  bool OptionsEnded() const { return ended_; }
  // Where the words not read yet begin.
  std::size_t At() const { return at_; }

  // The options as given, each with the last value it was given. Refuses a flag given a value
  // that is neither yes nor no; a flag that ends off is left out.
  std::vector<GivenOption> Judged() const;

 private:
  GivenOption* Find(std::string_view name);
  void Long(const std::string& word);
  void Short(const std::string& word);
  void Take(GivenOption& option, const std::string& word,
            const std::optional<std::string>& attached);

  const std::vector<std::string>& arguments_;
  std::size_t at_;
  std::vector<std::string>& extras_;
  std::vector<GivenOption> given_;
  bool ended_ = false;
};

}  // namespace ventrel::cli
