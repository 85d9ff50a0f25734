#include "cli/generated_pages.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command.h"
#include "cli/option_declarations.h"
#include "cli/wording.h"
#include "codec/values.h"

namespace ventrel::cli {

namespace {

// Text as one word of the script, in single quotes.
std::string ShellWord(std::string_view text) {
  std::string word = "'";
  for (const char c : text) word += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return word + "'";
}

// The words of a value's list, for _ventrel_cli_words.
std::string ListWords(const OptionDeclaration& option) {
  for (std::size_t i = 0; i < kValueOptions.size(); ++i) {
    if (&kValueOptions[i] != &option) continue;
    std::vector<std::string> words;
    for (const std::string_view entry : kBoardValues[i]->entries) words.push_back(ShellWord(entry));
    return Joined(words, " ");
  }
  return "";
}

// What the value after the option completes to: a call of the script's helpers, or none.
std::string ValueCompletion(const OptionDeclaration& option) {
  switch (option.kind) {
    case OptionKind::kSwitch:
      return "_ventrel_cli_words on off";
    case OptionKind::kFolder:
      return "_ventrel_cli_files -d";
    case OptionKind::kFile:
      return "_ventrel_cli_files -f";
    case OptionKind::kListEntry:
      return "_ventrel_cli_words " + ListWords(option);
    case OptionKind::kFlag:
    case OptionKind::kNumber:
    case OptionKind::kText:
      break;
  }
  return "";
}

// The command's options in the order the script lists them: -h/--help last.
std::vector<const OptionDeclaration*> OptionsOf(const Command& command) {
  std::vector<const OptionDeclaration*> options = command.Options();
  options.erase(options.begin());
  options.push_back(&kHelpOption);
  return options;
}

// The case arms for the value of an option that takes one, each option once.
std::string ValueArms(const std::vector<Command>& commands) {
  std::vector<const OptionDeclaration*> seen;
  std::string arms;
  for (const auto& command : commands)
    for (const OptionDeclaration* option : OptionsOf(command)) {
      if (!option->TakesValue() || std::find(seen.begin(), seen.end(), option) != seen.end())
        continue;
      seen.push_back(option);
      const std::string completion = ValueCompletion(*option);
      arms += "    " + Joined(option->names, "|") + ")\n";
      if (!completion.empty()) arms += "      " + completion + "\n";
      arms += "      return ;;\n";
    }
  return arms;
}

std::string CommandArms(const std::vector<Command>& commands) {
  std::string arms;
  for (const auto& command : commands) {
    std::vector<std::string> names;
    for (const OptionDeclaration* option : OptionsOf(command))
      names.insert(names.end(), option->names.begin(), option->names.end());
    arms += "    " + command.Name() + ")\n";
    if (command.Declaration().operand)
      arms += "      [[ $cur != -* ]] && { _ventrel_cli_files -f; return; }\n";
    arms += "      _ventrel_cli_words " + Joined(names, " ") + " ;;\n";
  }
  return arms;
}

// The word under the cursor without the shell's quoting, and the helpers that answer it: file
// names stay raw for readline to quote (-o filenames), folders end in "/" so that completion goes
// on inside them, and list entries come quoted, each one word however many spaces it holds.
constexpr const char* kHelpers = R"(_ventrel_cli_dequote() {
  local word=$1 quote= c i
  REPLY=
  for ((i = 0; i < ${#word}; i++)); do
    c=${word:i:1}
    if [[ $quote == "'" ]]; then
      [[ $c == "'" ]] && quote= || REPLY+=$c
    elif [[ $c == '\' ]]; then
      ((i++))
      REPLY+=${word:i:1}
    elif [[ $quote == '"' ]]; then
      [[ $c == '"' ]] && quote= || REPLY+=$c
    elif [[ $c == "'" || $c == '"' ]]; then
      quote=$c
    else
      REPLY+=$c
    fi
  done
}
_ventrel_cli_quote() {
  local text=$1 c i
  REPLY=
  for ((i = 0; i < ${#text}; i++)); do
    c=${text:i:1}
    [[ $c == [[:space:]\'\"\\\$\`\(\)\<\>\&\;\|\*\?\[\]\#\~\!\{\}] ]] && REPLY+='\'
    REPLY+=$c
  done
}
_ventrel_cli_words() {
  local REPLY typed word
  _ventrel_cli_dequote "$cur"
  typed=$REPLY
  for word; do
    [[ $word == "$typed"* ]] || continue
    _ventrel_cli_quote "$word"
    COMPREPLY+=("$prefix$REPLY")
  done
}
_ventrel_cli_files() {
  local REPLY name
  _ventrel_cli_dequote "$cur"
  compopt -o filenames 2>/dev/null
  while IFS= read -r name; do
    [[ -d $name && $name != */ ]] && name+=/
    COMPREPLY+=("$prefix$name")
  done < <(compgen "$1" -- "$REPLY")
  [[ ${#COMPREPLY[@]} == 1 && ${COMPREPLY[0]} == */ ]] && compopt -o nospace 2>/dev/null
  return 0
}
)";

}  // namespace

std::string BashCompletion(const std::vector<Command>& commands) {
  std::vector<std::string> names;
  for (const auto& command : commands) names.push_back(command.Name());
  const std::string commandNames = Joined(names, " ");
  return std::string(
             "# bash completion for ventrel-cli; written from its declarations when it is "
             "built.\n") +
         kHelpers +
         "_ventrel_cli() {\n"
         "  local cur=${COMP_WORDS[COMP_CWORD]} prev= option= prefix= command= i\n"
         "  COMPREPLY=()\n"
         "  ((COMP_CWORD > 0)) && prev=${COMP_WORDS[COMP_CWORD-1]}\n"
         "  for ((i = 1; i < COMP_CWORD; i++)); do\n"
         "    [[ ${COMP_WORDS[i]} != -* ]] && { command=${COMP_WORDS[i]}; break; }\n"
         "  done\n"
         "  # --opt VALUE, or --opt=VALUE: split at \"=\" by the shell, or whole.\n"
         "  if [[ $cur == = ]]; then\n"
         "    option=$prev cur=\n"
         "  elif [[ $prev == = ]] && ((COMP_CWORD > 1)); then\n"
         "    option=${COMP_WORDS[COMP_CWORD-2]}\n"
         "  elif [[ $cur == --*=* ]]; then\n"
         "    option=${cur%%=*} prefix=${cur%%=*}= cur=${cur#*=}\n"
         "  else\n"
         "    option=$prev\n"
         "  fi\n"
         "  case $option in\n" +
         ValueArms(commands) +
         "  esac\n"
         "  case $command in\n"
         "    '')\n"
         "      _ventrel_cli_words " +
         commandNames + " help " + Joined(kHelpOption.names, " ") + " " +
         Joined(kVersionOption.names, " ") +
         " ;;\n"
         "    help)\n"
         "      _ventrel_cli_words " +
         commandNames + " ;;\n" + CommandArms(commands) +
         "  esac\n"
         "}\n"
         "complete -F _ventrel_cli ventrel-cli\n";
}

}  // namespace ventrel::cli
