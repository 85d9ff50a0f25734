/*
 * Reads the arguments in two passes: one up to the command word with the program's options, one
 * after it with the options of that command or of help. Both passes put their problems, each with
 * the place of its word, in one list, from which the earliest becomes the mistake. A mistake after
 * a known command does not keep the invocation from being filled, so the two can stand together.
 * The invocation refers into `commands`, which must outlive the result.
 */
#include "cli/command_line.h"

#include <algorithm>
#include <cstddef>

#include "cli/exit_codes.h"
#include "cli/help.h"
#include "cli/option_reader.h"
#include "cli/printable.h"
#include "cli/value_options.h"
#include "cli/wording.h"

namespace ventrel::cli {

namespace {

// The version option is in this list and not in kHelpOptions, so after help it is answered as
// misplaced, not as unknown.
const std::vector<const OptionDeclaration*> kProgramOptions = {&kHelpOption, &kVersionOption,
                                                               &kQuietOption};
// What "help" takes after it, as every command does.
const std::vector<const OptionDeclaration*> kHelpOptions = {&kHelpOption, &kQuietOption};

// The same pointer as Invocation::UsageError adds, but returned as text, since a mistake found
// here has to be compared with the others before one is told.
std::string WithCommandHelp(const std::string& message, const std::string& command) {
  return message + " Veja ventrel-cli help " + command + ".";
}

bool Accepts(const std::vector<const OptionDeclaration*>& options, const std::string& name) {
  return std::any_of(options.begin(), options.end(),
                     [&name](const OptionDeclaration* option) { return option->Named(name); });
}

// The commands that take the option named `name`, -h and -q aside.
std::vector<std::string> TakenBy(const std::vector<Command>& commands, const std::string& name) {
  std::vector<std::string> names;
  for (const Command& command : commands)
    for (const OptionDeclaration* option : command.Options())
      if (option->Named(name) && command.Takes(*option)) names.push_back(command.Name());
  return names;
}

// TakenBy leaves out -h and -q, but the program's own list holds them, so they count as known too.
bool KnownAnywhere(const std::vector<Command>& commands, const std::string& name) {
  return Accepts(kProgramOptions, name) || !TakenBy(commands, name).empty();
}

// The one long option of `options` that `name` begins, as git names the command it guesses;
// none when it begins none or more than one. Nothing is taken for it: a later option with the
// same beginning would change what an old script means.
std::optional<std::string> Guess(const std::vector<const OptionDeclaration*>& options,
                                 const std::string& name) {
  // A short option such as -x gets no guess.
  if (!name.starts_with("--")) return std::nullopt;
  std::optional<std::string> found;
  for (const OptionDeclaration* option : options)
    for (const std::string& own : option->names) {
      if (!own.starts_with("--") || !own.starts_with(name)) continue;
      // For set, "--to" begins both --tot and --tools, so nothing is guessed; "--too" leaves only
      // --tools.
      if (found && *found != own) return std::nullopt;
      found = own;
    }
  return found;
}

// `message` comes without its final stop, because the ending is chosen here: a question with the
// guess, or a plain full stop.
std::string WithGuess(std::string message, const std::vector<const OptionDeclaration*>& options,
                      const std::string& name) {
  if (const std::optional<std::string> guess = Guess(options, name))
    return message + "; você quis dizer " + *guess + "?";
  return message + ".";
}

// An option typed before the command, which only the program's own options may be.
std::string BeforeCommand(const std::vector<Command>& commands, const Command* command,
                          const std::string& name) {
  const std::string shown = Printable(name);
  // The order of the cases decides the advice. "--json read" is told to move the option after the
  // command, "--json make" that make does not take it, and "--json" with no command names the
  // commands that do. Only a name that no command takes reaches the guess.
  if (command != nullptr && Accepts(command->Options(), name))
    return WithCommandHelp(
        shown + " é uma opção de " + command->Name() + "; ponha-a depois do comando.",
        command->Name());
  const std::vector<std::string> takers = TakenBy(commands, name);
  if (command != nullptr && !takers.empty())
    return WithCommandHelp(shown + " não é uma opção de " + command->Name() + ".", command->Name());
  if (!takers.empty())
    return WithProgramHelp(shown + " é uma opção de " + Enumeration(takers) +
                           "; ponha-a depois do comando.");
  return WithProgramHelp(WithGuess("Opção desconhecida: " + shown, kProgramOptions, name));
}

// An option typed after the command that the command does not take.
std::string AfterCommand(const std::vector<Command>& commands, const Command* command,
                         const std::string& name) {
  const std::string shown = Printable(name);
  // A null command here means the word was help, since an unknown command has already ended the
  // reading.
  if (command == nullptr) {
    if (KnownAnywhere(commands, name)) return WithProgramHelp(shown + " não é uma opção de help.");
    return WithProgramHelp(WithGuess("Opção desconhecida: " + shown, kHelpOptions, name));
  }
  const std::string message = shown + " não é uma opção de " + command->Name();
  // An option known elsewhere is real but misplaced, so no guess is made: "read --tail" is only
  // refused, while "read --jso" is asked whether --json was meant.
  return WithCommandHelp(
      KnownAnywhere(commands, name) ? message + "." : WithGuess(message, command->Options(), name),
      command->Name());
}

std::string UnexpectedMessage(const std::vector<std::string>& words) {
  std::vector<std::string> shown;
  for (const std::string& word : words) shown.push_back(Printable(word));
  return WithProgramHelp(
      (shown.size() > 1 ? "Argumentos inesperados: " : "Argumento inesperado: ") +
      Joined(shown, " ") + ".");
}

// An entry may be present with no texts, which means the option was not given; Invocation::Find
// keeps the same rule.
bool On(const std::vector<GivenOption>& options, const OptionDeclaration& option) {
  for (const GivenOption& given : options)
    if (given.declaration == &option) return !given.texts.empty();
  return false;
}

// The values a command was given, judged where they were typed: a refused value, an empty
// folder or file name.
void JudgeValues(const Command& command, const std::vector<GivenOption>& given,
                 std::vector<UsageProblem>& problems) {
  for (const GivenOption& option : given) {
    if (option.texts.empty()) continue;
    const OptionDeclaration& declaration = *option.declaration;
    // Only the last text is judged, as it is the one Invocation::Given hands to the action.
    const std::string& text = option.texts.back();
    if (declaration.NamesAPath() && text.empty()) {
      problems.push_back(
          {option.lastAt,
           WithCommandHelp(declaration.names.front() + ": o nome está vazio.", command.Name())});
      continue;
    }
    // Finds the option's index by address, because kBoardValues is matched to kValueOptions by
    // position. An option that is not a value option matches none and passes unjudged here.
    for (std::size_t i = 0; i < kValueOptions.size(); ++i) {
      if (&kValueOptions[i] != &declaration) continue;
      try {
        // A refusal arrives as a thrown Failure. It is caught and kept with its place, so that a
        // mistake typed earlier can still come first.
        CheckValueOption(*kBoardValues[i], text);
      } catch (const Failure& refused) {
        problems.push_back({option.lastAt, refused.what()});
      }
    }
  }
}

void Add(std::vector<UsageProblem>& problems, const std::vector<UsageProblem>& more) {
  problems.insert(problems.end(), more.begin(), more.end());
}

// Problems arrive grouped by kind, not by place, so the lowest `at` is searched for: places 4 and
// 2 give the one at 2. On a tie min_element keeps the one added first.
std::optional<std::string> First(const std::vector<UsageProblem>& problems) {
  const auto first =
      std::min_element(problems.begin(), problems.end(),
                       [](const UsageProblem& a, const UsageProblem& b) { return a.at < b.at; });
  if (first == problems.end()) return std::nullopt;
  return first->message;
}

}  // namespace

std::string CommandNames(const std::vector<Command>& commands, std::string_view conjunction) {
  std::vector<std::string> names;
  for (const Command& command : commands) names.push_back(command.Name());
  // help has no Command of its own, so its name is added by hand, last.
  names.emplace_back("help");
  return Enumeration(names, conjunction);
}

std::string UnknownCommandMessage(const std::vector<Command>& commands, const std::string& name) {
  return WithProgramHelp("Comando desconhecido: " + Printable(name) + ". Os comandos são " +
                         CommandNames(commands, "e") + ".");
}

// Gives null for "help" as well as for an unknown name, so callers must tell the two apart. The
// pointer leads into `commands` and lasts only as long as that vector is left unchanged.
const Command* FindCommand(const std::vector<Command>& commands, std::string_view name) {
  for (const Command& command : commands)
    if (command.Name() == name) return &command;
  return nullptr;
}

CommandLine ReadCommandLine(const std::vector<Command>& commands,
                            const std::vector<std::string>& arguments) {
  CommandLine line;
  std::vector<UsageProblem> problems;
  OptionReader program(arguments, 1, kProgramOptions);
  // Where the command goes, a word is a command or a mistake, after "--" as before it.
  const std::optional<std::string> name = program.NextOperand();
  // The reader already stands on the next word, hence the minus one. Without a command word this
  // value is not used.
  const std::size_t nameAt = program.At() - 1;
  const Command* command = name ? FindCommand(commands, *name) : nullptr;
  Add(problems, program.Problems());
  for (const StrayOption& stray : program.Strays())
    problems.push_back({stray.at, BeforeCommand(commands, command, stray.name)});
  // Without a command there is no option list to read the rest with, so reading ends here. A stray
  // option typed before the word still wins, having the lower place.
  if (name && command == nullptr && *name != "help") {
    problems.push_back({nameAt, UnknownCommandMessage(commands, *name)});
    line.mistake = First(problems);
    line.unknownCommand = true;
    return line;
  }

  OptionReader own(arguments, program.At(), command != nullptr ? command->Options() : kHelpOptions);
  std::optional<std::string> operand;
  std::vector<std::string> unexpected;
  std::size_t unexpectedAt = 0;
  // help takes one word too, the topic, though no declaration says so.
  const bool takesOperand = command == nullptr || command->Declaration().operand.has_value();
  // Without a command word there is nothing after it to read, and the loop is skipped.
  while (name) {
    std::optional<std::string> word = own.NextOperand();
    if (!word) break;
    if (takesOperand && !operand) {
      operand = std::move(word);
      continue;
    }
    // Only the place of the first extra word is kept, since one message names them all. In
    // "ventrel-cli read a b" read takes no operand, so both words are extra and the place is 2,
    // that of "a".
    if (unexpected.empty()) unexpectedAt = own.At() - 1;
    unexpected.push_back(*word);
  }
  Add(problems, own.Problems());
  for (const StrayOption& stray : own.Strays())
    problems.push_back({stray.at, AfterCommand(commands, command, stray.name)});
  if (!unexpected.empty()) problems.push_back({unexpectedAt, UnexpectedMessage(unexpected)});

  const std::vector<GivenOption> programOptions = program.Given();
  std::vector<GivenOption> options = own.Given();
  if (command != nullptr) JudgeValues(*command, options, problems);
  line.mistake = First(problems);
  // Help and quiet count on either side of the command word, the version only before it.
  line.helpAsked = On(programOptions, kHelpOption) || On(options, kHelpOption);
  line.versionAsked = On(programOptions, kVersionOption);
  line.quiet = On(programOptions, kQuietOption) || On(options, kQuietOption);
  if (command != nullptr) {
    // `options` is moved away here, so the judging and the flags above must come first.
    line.invocation.emplace(*command, std::move(options), std::move(operand));
  } else if (name) {
    // A plain "help" leaves the topic empty. With no command word at all, neither the invocation
    // nor helpCommand is set.
    line.helpCommand = true;
    line.helpTopic = operand.value_or("");
  }
  return line;
}

}  // namespace ventrel::cli
