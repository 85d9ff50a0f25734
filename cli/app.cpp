#include "cli/app.h"

#include <optional>
#include <stdexcept>

#include "cli/command.h"
#include "cli/exit_codes.h"
#include "cli/help.h"
#include "cli/option_declarations.h"
#include "cli/output.h"
#include "cli/printable.h"
#include "cli/wording.h"

namespace ventrel::cli {

namespace {

constexpr const char* kSeeHelp = " Veja ventrel-cli --help.";

[[noreturn]] void Usage(const std::string& message) {
  throw Failure(ExitCode::kUsage, message + kSeeHelp);
}

// "write, set, read, show, make e help", with `conjunction` before the last one.
std::string Names(const std::vector<Command>& commands, std::string_view conjunction) {
  std::vector<std::string> names;
  for (const Command& command : commands) names.push_back(command.Name());
  names.emplace_back("help");
  return Enumeration(names, conjunction);
}

[[noreturn]] void UnknownCommand(const std::vector<Command>& commands, const std::string& name) {
  Usage("Comando desconhecido: " + Printable(name) + ". Os comandos são " + Names(commands, "e") +
        ".");
}

const Command* Find(const std::vector<Command>& commands, std::string_view name) {
  for (const Command& command : commands)
    if (command.Name() == name) return &command;
  return nullptr;
}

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

// The words of one part of the command line (the program's, or a command's after its name): its
// options, each time given, its operand and what it does not take.
class Words {
 public:
  Words(const std::vector<std::string>& arguments, std::size_t at,
        std::vector<const OptionDeclaration*> options, std::vector<std::string>& extras)
      : arguments_(arguments), at_(at), extras_(extras) {
    for (const OptionDeclaration* option : options) given_.push_back({option, {}});
  }

  // The next word that is no option of this part, or none at the end. Options go on after it.
  std::optional<std::string> NextOperand() {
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

  bool OptionsEnded() const { return ended_; }
  std::size_t At() const { return at_; }

  // Refuses a value option given twice or a switch given a value it does not take; a switch
  // keeps its last value, and is left out when that is off.
  std::vector<GivenOption> Judged() {
    for (GivenOption& option : given_) {
      const OptionDeclaration& declaration = *option.declaration;
      if (option.texts.empty()) continue;
      if (declaration.TakesValue()) {
        if (option.texts.size() > 1) Usage(declaration.LongName() + ": dado mais de uma vez.");
        continue;
      }
      const std::optional<bool> on = SwitchValue(option.texts.back());
      if (!on)
        Usage("Uso incorreto (" +
              Printable("Could not convert: " + declaration.LongName() + " = " +
                        Joined(option.texts, ",")) +
              ").");
      option.texts = *on ? std::vector<std::string>{"true"} : std::vector<std::string>{};
    }
    return given_;
  }

 private:
  GivenOption* Find(std::string_view name) {
    for (GivenOption& option : given_)
      if (option.declaration->Named(name)) return &option;
    return nullptr;
  }

  void Long(const std::string& word) {
    const std::size_t equals = word.find('=');
    GivenOption* option = Find(word.substr(0, equals));
    if (option == nullptr) {
      extras_.push_back(word);
      return;
    }
    Take(*option, word, equals == std::string::npos ? std::string() : word.substr(equals + 1));
  }

  // "-h", "-o ARQUIVO", "-oARQUIVO", "-ho ARQUIVO".
  void Short(const std::string& word) {
    for (std::size_t i = 1; i < word.size(); ++i) {
      GivenOption* option = Find(std::string{'-', word[i]});
      if (option == nullptr) {
        extras_.push_back(i == 1 ? word : "-" + word.substr(i));
        return;
      }
      if (option->declaration->TakesValue()) {
        Take(*option, word, word.substr(i + 1));
        return;
      }
      option->texts.emplace_back("true");
    }
  }

  // An empty attached value counts as none, so the value is the next word.
  void Take(GivenOption& option, const std::string& word, const std::string& attached) {
    const OptionDeclaration& declaration = *option.declaration;
    if (!declaration.TakesValue()) {
      option.texts.push_back(attached.empty() ? "true" : attached);
      return;
    }
    if (!attached.empty()) {
      option.texts.push_back(attached);
      return;
    }
    if (at_ >= arguments_.size()) Usage(declaration.LongName() + ": falta o valor.");
    const std::string& value = arguments_[at_];
    if (declaration.Named(word) && LooksLikeOption(value))
      Usage(Printable(word) + ": falta o valor.");
    option.texts.push_back(value);
    ++at_;
  }

  const std::vector<std::string>& arguments_;
  std::size_t at_;
  std::vector<std::string>& extras_;
  std::vector<GivenOption> given_;
  bool ended_ = false;
};

// The command line as read: the program's options, the command and its words.
struct CommandLine {
  bool helpAsked = false;
  bool versionAsked = false;
  bool helpCommand = false;  // "help", with its own -h/--help in helpAsked
  std::string helpTopic;
  std::optional<Invocation> invocation;
  std::vector<std::string> extras;
};

bool On(const std::vector<GivenOption>& options, const OptionDeclaration& option) {
  for (const GivenOption& given : options)
    if (given.declaration == &option) return !given.texts.empty();
  return false;
}

// Reads the whole command line. A word where the command goes must name one, unless the options
// ended before it; the command's words are read in full before any option is judged, the
// program's options before the command's.
CommandLine Read(const std::vector<Command>& commands, const std::vector<std::string>& arguments) {
  CommandLine line;
  Words program(arguments, 1, {&kHelpOption, &kVersionOption}, line.extras);
  std::optional<std::string> name;
  while ((name = program.NextOperand())) {
    if (*name == "help" || Find(commands, *name) != nullptr) break;
    if (!program.OptionsEnded() && !name->starts_with('-')) UnknownCommand(commands, *name);
    line.extras.push_back(*name);
  }
  const Command* command = name ? Find(commands, *name) : nullptr;
  Words own(
      arguments, program.At(),
      command != nullptr ? command->Options() : std::vector<const OptionDeclaration*>{&kHelpOption},
      line.extras);
  std::optional<std::string> operand;
  const bool takesOperand = command == nullptr || command->Declaration().operand.has_value();
  while (name) {
    std::optional<std::string> word = own.NextOperand();
    if (!word) break;
    if (takesOperand && !operand)
      operand = std::move(word);
    else
      line.extras.push_back(*word);
  }
  // The program's options are judged before the command's.
  const std::vector<GivenOption> programOptions = program.Judged();
  line.helpAsked = On(programOptions, kHelpOption);
  line.versionAsked = On(programOptions, kVersionOption);
  if (line.versionAsked) return line;
  std::vector<GivenOption> options = own.Judged();
  if (command != nullptr) {
    line.invocation.emplace(*command, std::move(options), std::move(operand));
  } else if (name) {
    line.helpCommand = true;
    line.helpAsked = line.helpAsked || On(options, kHelpOption);
    line.helpTopic = operand.value_or("");
  }
  return line;
}

// Arguments that no command or option takes, in the order given.
void RefuseExtras(const std::vector<std::string>& extras) {
  if (extras.empty()) return;
  std::vector<std::string> shown;
  for (const std::string& extra : extras) shown.push_back(Printable(extra));
  Usage((shown.size() > 1 ? "Argumentos inesperados: " : "Argumento inesperado: ") +
        Joined(shown, " ") + ".");
}

// Refuses what the command line let through: a file or folder option given an empty name.
void RefuseEmptyNames(const Invocation& command) {
  for (const OptionDeclaration* option : command.Called().Options()) {
    const std::optional<std::string> given = command.Given(*option);
    if (option->NamesAPath() && given && given->empty())
      command.UsageError(option->names.front() + ": o nome está vazio.");
  }
}

void Dispatch(const std::vector<Command>& commands, const CommandLine& line, ToolRunner& runner,
              Output& output) {
  if (line.helpAsked) {
    output.Print(GeneralHelp(commands));
    return;
  }
  if (line.helpCommand) {
    RefuseExtras(line.extras);
    if (line.helpTopic.empty() || line.helpTopic == "help") {
      output.Print(GeneralHelp(commands));
      return;
    }
    const Command* command = Find(commands, line.helpTopic);
    if (command == nullptr) UnknownCommand(commands, line.helpTopic);
    output.Print(command->Help());
    return;
  }
  if (line.invocation && line.invocation->Switched(kHelpOption)) {
    output.Print(line.invocation->Called().Help());
    return;
  }
  RefuseExtras(line.extras);
  if (!line.invocation) Usage("Falta o comando: " + Names(commands, "ou") + ".");
  RefuseEmptyNames(*line.invocation);
  line.invocation->Called().Action()(*line.invocation, runner, output);
}

}  // namespace

int RunCli(const std::vector<std::string>& arguments, ToolRunner& runner, Output& output) {
  try {
    const std::vector<Command> commands = AllCommands();
    const CommandLine line = Read(commands, arguments);
    if (line.versionAsked) {
      output.Print(std::string("ventrel-cli ") + VENTREL_VERSION + "\n");
      return static_cast<int>(ExitCode::kDone);
    }
    Dispatch(commands, line, runner, output);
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
