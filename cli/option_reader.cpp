#include "cli/option_reader.h"

#include <stdexcept>

#include "cli/exit_codes.h"
#include "cli/printable.h"
#include "cli/wording.h"

namespace ventrel::cli {

namespace {

// A switch's value after "=": yes/no words, or a number's sign, as scripts written for earlier
// versions give it; none for anything else.
std::optional<bool> SwitchValue(const std::string& text) {
  std::string word;
  for (const char c : text) word += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  for (const char* on : {"true", "on", "yes", "enable", "t", "y", "+"})
    if (word == on) return true;
  for (const char* off : {"false", "off", "no", "disable", "f", "n", "-", "0"})
    if (word == off) return false;
  if (word.size() == 1 && word[0] >= '1' && word[0] <= '9') return true;
  if (word.size() == 1) return std::nullopt;
  try {
    return std::stoll(word) > 0;
  } catch (const std::invalid_argument&) {
    return std::nullopt;
  } catch (const std::out_of_range&) {
    return text[0] != '-';
  }
}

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

void CommandLineError(const std::string& message) {
  throw Failure(ExitCode::kUsage, message + " Veja ventrel-cli --help.");
}

OptionReader::OptionReader(const std::vector<std::string>& arguments, std::size_t at,
                           const std::vector<const OptionDeclaration*>& options,
                           std::vector<std::string>& extras)
    : arguments_(arguments), at_(at), extras_(extras) {
  for (const OptionDeclaration* option : options) given_.push_back({option, {}});
}

std::optional<std::string> OptionReader::NextOperand() {
  while (at_ < arguments_.size()) {
    const std::string& word = arguments_[at_++];
    if (!ended_ && word == "--") {
      ended_ = true;
    } else if (!ended_ && IsLongOption(word)) {
      Long(word);
    } else if (!ended_ && IsShortOption(word)) {
      Short(word);
    } else {
      return word;
    }
  }
  return std::nullopt;
}

std::vector<GivenOption> OptionReader::Judged() const {
  std::vector<GivenOption> judged = given_;
  for (GivenOption& option : judged) {
    const OptionDeclaration& declaration = *option.declaration;
    if (option.texts.empty()) continue;
    // Given more than once, the last one counts, for a flag as for a value: a script can set
    // its defaults first and override them after.
    if (declaration.TakesValue()) {
      option.texts = {option.texts.back()};
      continue;
    }
    const std::optional<bool> on = SwitchValue(option.texts.back());
    if (!on)
      CommandLineError("Uso incorreto (" +
                       Printable("Could not convert: " + declaration.LongName() + " = " +
                                 Joined(option.texts, ",")) +
                       ").");
    option.texts = *on ? std::vector<std::string>{"true"} : std::vector<std::string>{};
  }
  return judged;
}

GivenOption* OptionReader::Find(std::string_view name) {
  for (GivenOption& option : given_)
    if (option.declaration->Named(name)) return &option;
  return nullptr;
}

// "--name", "--name=VALUE".
void OptionReader::Long(const std::string& word) {
  const std::size_t equals = word.find('=');
  GivenOption* option = Find(word.substr(0, equals));
  if (option == nullptr) {
    extras_.push_back(word);
    return;
  }
  Take(*option, word,
       equals == std::string::npos ? std::nullopt : std::optional(word.substr(equals + 1)));
}

// "-h", "-o ARQUIVO", "-oARQUIVO", "-ho ARQUIVO": flags, then perhaps one option with a value.
void OptionReader::Short(const std::string& word) {
  for (std::size_t i = 1; i < word.size(); ++i) {
    GivenOption* option = Find(std::string{'-', word[i]});
    if (option == nullptr) {
      // What is left of the word, as an option of its own: "-hx" leaves "-x".
      std::string rest = word;
      rest.erase(1, i - 1);
      extras_.push_back(rest);
      return;
    }
    if (option->declaration->TakesValue()) {
      // "-oFILE"; a bare "-o" takes the next word.
      Take(*option, word, i + 1 < word.size() ? std::optional(word.substr(i + 1)) : std::nullopt);
      return;
    }
    option->texts.emplace_back("true");
  }
}

void OptionReader::Take(GivenOption& option, const std::string& word,
                        const std::optional<std::string>& attached) {
  const OptionDeclaration& declaration = *option.declaration;
  // An attached value is the value, even when empty ("--save=$EMPTY"): the next word is never
  // taken for it.
  if (!declaration.TakesValue()) {
    option.texts.push_back(attached ? *attached : "true");
    return;
  }
  if (attached) {
    option.texts.push_back(*attached);
    return;
  }
  if (at_ >= arguments_.size()) CommandLineError(declaration.LongName() + ": falta o valor.");
  const std::string& value = arguments_[at_];
  if (declaration.Named(word) && LooksLikeOption(value))
    CommandLineError(Printable(word) + ": falta o valor.");
  option.texts.push_back(value);
  ++at_;
}

}  // namespace ventrel::cli
