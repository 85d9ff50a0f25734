#include "cli/generated_pages.h"

#include <algorithm>

#include "cli/command.h"
#include "cli/option_declarations.h"
#include "cli/wording.h"

namespace ventrel::cli {

namespace {

// What the word after the option completes to: a compgen argument list, or none.
std::string ValueCompletion(const OptionDeclaration& option) {
  switch (option.kind) {
    case OptionKind::kSwitch:
      return "-W 'on off'";
    case OptionKind::kFolder:
      return "-d";
    case OptionKind::kFile:
      return "-f";
    case OptionKind::kFlag:
    case OptionKind::kNumber:
    case OptionKind::kText:
    case OptionKind::kListEntry:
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

// The case arms for the word after an option that takes a value, each option once.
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
      if (!completion.empty())
        arms += "      COMPREPLY=($(compgen " + completion + " -- \"$cur\"))\n";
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
      arms += "      [[ $cur != -* ]] && { COMPREPLY=($(compgen -f -- \"$cur\")); return; }\n";
    arms += "      COMPREPLY=($(compgen -W '" + Joined(names, " ") + "' -- \"$cur\")) ;;\n";
  }
  return arms;
}

}  // namespace

std::string BashCompletion(const std::vector<Command>& commands) {
  std::vector<std::string> names;
  for (const auto& command : commands) names.push_back(command.Name());
  const std::string commandNames = Joined(names, " ");
  return "# bash completion for ventrel-cli; written from its declarations when it is built.\n"
         "_ventrel_cli() {\n"
         "  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]} command= i\n"
         "  COMPREPLY=()\n"
         "  for ((i = 1; i < COMP_CWORD; i++)); do\n"
         "    [[ ${COMP_WORDS[i]} != -* ]] && { command=${COMP_WORDS[i]}; break; }\n"
         "  done\n"
         "  case $prev in\n" +
         ValueArms(commands) +
         "  esac\n"
         "  case $command in\n"
         "    '')\n"
         "      COMPREPLY=($(compgen -W '" +
         commandNames + " help " + Joined(kHelpOption.names, " ") + " " +
         Joined(kVersionOption.names, " ") +
         "' -- \"$cur\")) ;;\n"
         "    help)\n"
         "      COMPREPLY=($(compgen -W '" +
         commandNames + "' -- \"$cur\")) ;;\n" + CommandArms(commands) +
         "  esac\n"
         "}\n"
         "complete -F _ventrel_cli ventrel-cli\n";
}

}  // namespace ventrel::cli
