#include "cli/option_reader.h"

#include "cli/exit_codes.h"
#include "cli/printable.h"

namespace ventrel::cli {

namespace {

// What `--name=value`, `-xVALUE` and the like look like: a digit after one dash is a number.
bool IsLongOption(const std::string& word) {
  return word.size() > 2 && word.starts_with("--") && word[2] != '-' && word[2] != '!' &&
         word[2] != ' ' && word[2] != '\n';
}
bool IsShortOption(const std::string& word) {
  return word.size() > 1 && word[0] == '-' && word[1] != '-' && word[1] != '!' && word[1] != ' ' &&
         word[1] != '\n' && !(word[1] >= '0' && word[1] <= '9');
}

// An option's separate value that starts with "-" is a value left out: "-" alone is a stream.
bool LooksLikeOption(const std::string& word) { return word.starts_with('-') && word != "-"; }

}  // namespace

std::string WithProgramHelp(const std::string& message) {
  return message + " Veja ventrel-cli --help.";
}

void CommandLineError(const std::string& message) {
  throw Failure(ExitCode::kUsage, WithProgramHelp(message));
}

OptionReader::OptionReader(const std::vector<std::string>& arguments, std::size_t at,
                           const std::vector<const OptionDeclaration*>& options)
    : arguments_(arguments), at_(at) {
  for (const OptionDeclaration* option : options) given_.push_back({option, {}});
}

std::optional<std::string> OptionReader::NextOperand() {
  while (at_ < arguments_.size()) {
    const std::size_t at = at_++;
    const std::string& word = arguments_[at];
    if (!ended_ && word == "--") {
      ended_ = true;
    } else if (!ended_ && IsLongOption(word)) {
      Long(word, at);
    } else if (!ended_ && IsShortOption(word)) {
      Short(word, at);
    } else {
      return word;
    }
  }
  return std::nullopt;
}

std::vector<GivenOption> OptionReader::Given() const {
  std::vector<GivenOption> given = given_;
  // Given more than once, the last one counts: a script can set its defaults first and
  // override them after.
  for (GivenOption& option : given)
    if (option.texts.size() > 1) option.texts = {option.texts.back()};
  return given;
}

GivenOption* OptionReader::Find(std::string_view name) {
  for (GivenOption& option : given_)
    if (option.declaration->Named(name)) return &option;
  return nullptr;
}

// "--name", "--name=VALUE".
void OptionReader::Long(const std::string& word, std::size_t at) {
  const std::size_t equals = word.find('=');
  const std::string name = word.substr(0, equals);
  GivenOption* option = Find(name);
  if (option == nullptr) {
    strays_.push_back({name, at});
    return;
  }
  Take(*option, name, at,
       equals == std::string::npos ? std::nullopt : std::optional(word.substr(equals + 1)));
}

// "-h", "-o ARQUIVO", "-oARQUIVO", "-qo ARQUIVO": flags, then perhaps one option with a value.
void OptionReader::Short(const std::string& word, std::size_t at) {
  for (std::size_t i = 1; i < word.size(); ++i) {
    const std::string name{'-', word[i]};
    GivenOption* option = Find(name);
    if (option == nullptr) {
      // The rest of the word cannot be read once a letter is no option: "-qx1" leaves "-x".
      strays_.push_back({name, at});
      return;
    }
    if (option->declaration->TakesValue()) {
      // "-oFILE"; a bare "-o" takes the next word, bundled or not.
      Take(*option, name, at,
           i + 1 < word.size() ? std::optional(word.substr(i + 1)) : std::nullopt);
      return;
    }
    Take(*option, name, at, std::nullopt);
  }
}

void OptionReader::Take(GivenOption& option, const std::string& typed, std::size_t at,
                        const std::optional<std::string>& attached) {
  const OptionDeclaration& declaration = *option.declaration;
  // A flag is given by its name alone, as getopt_long and git take it: "--verify=0" must not
  // pass for a check that is then left out.
  if (!declaration.TakesValue()) {
    if (attached) {
      problems_.push_back({at, WithProgramHelp(Printable(typed) + " não aceita valor.")});
      return;
    }
    option.texts.emplace_back("true");
    option.lastAt = at;
    return;
  }
  // An attached value is the value, even when empty ("--save=$EMPTY"): the next word is never
  // taken for it.
  if (attached) {
    option.texts.push_back(*attached);
    option.lastAt = at;
    return;
  }
  if (at_ >= arguments_.size() || LooksLikeOption(arguments_[at_])) {
    // The next word is read as what it looks like.
    problems_.push_back({at, WithProgramHelp(Printable(typed) + ": falta o valor.")});
    return;
  }
  option.texts.push_back(arguments_[at_++]);
  option.lastAt = at;
}

}  // namespace ventrel::cli
