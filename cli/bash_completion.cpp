#include "cli/generated_pages.h"

#include <algorithm>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command.h"
#include "cli/list_spelling.h"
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
      return "_ventrel_cli_entries " + ListWords(option);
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

// How a case arm names an option: a short one also behind the flags it can be bundled with
// ("-qo").
std::string ArmNames(const OptionDeclaration& option, const std::string& flagLetters) {
  std::vector<std::string> names;
  for (const std::string& name : option.names) {
    names.push_back(name);
    if (name.size() == 2 && !flagLetters.empty()) {
      names.push_back("-[" + flagLetters + "]" + name.substr(1));
      names.push_back("-[" + flagLetters + "][" + flagLetters + "]" + name.substr(1));
    }
  }
  return Joined(names, "|");
}

// The letters of the short flags every command takes.
std::string FlagLetters() {
  std::string letters;
  for (const OptionDeclaration* flag : {&kHelpOption, &kQuietOption})
    for (const std::string& name : flag->names)
      if (name.size() == 2) letters += name[1];
  return letters;
}

// The program's own options, which stand before the command.
std::vector<const OptionDeclaration*> kProgramOptionsInOrder() {
  return {&kHelpOption, &kVersionOption, &kQuietOption};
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
      arms += "      " + ArmNames(*option, FlagLetters()) + ")\n";
      if (!completion.empty()) arms += "        " + completion + "\n";
      arms += "        return ;;\n";
    }
  return arms;
}

std::vector<std::string> NamesOf(const std::vector<const OptionDeclaration*>& options) {
  std::vector<std::string> names;
  for (const OptionDeclaration* option : options)
    names.insert(names.end(), option->names.begin(), option->names.end());
  return names;
}

std::string CommandArms(const std::vector<Command>& commands) {
  std::string arms;
  for (const auto& command : commands) {
    arms += "    " + command.Name() + ")\n";
    if (command.Declaration().operand)
      arms += "      [[ $cur != -* ]] && { _ventrel_cli_files -f; return; }\n";
    arms += "      _ventrel_cli_words " + Joined(NamesOf(OptionsOf(command)), " ") + " ;;\n";
  }
  return arms;
}

// After "--" no word is an option: a command's file, or where the command goes, a command.
std::string EndedArms(const std::vector<Command>& commands, const std::string& commandNames) {
  std::vector<std::string> withFile;
  for (const auto& command : commands)
    if (command.Declaration().operand) withFile.push_back(command.Name());
  return "      '') _ventrel_cli_words " + commandNames + " help ;;\n      " +
         Joined(withFile, "|") + ") _ventrel_cli_files -f ;;\n";
}

// The word under the cursor as the program will get it (REPLY), the quote left open at its end
// and what stands before that quote, which readline keeps: it replaces only what follows an open
// quote, else the whole word. Files go to readline raw, for it to quote and to mark folders with
// "/" (-o filenames); other words come quoted here as the open quote needs, each one word however
// many spaces it holds.
constexpr const char* kHelpers = R"(_ventrel_cli_dequote() {
  local word=$1 c i
  REPLY= quote= lead=
  for ((i = 0; i < ${#word}; i++)); do
    c=${word:i:1}
    if [[ $quote == "'" ]]; then
      [[ $c == "'" ]] && quote= || REPLY+=$c
    elif [[ $quote == '"' ]]; then
      if [[ $c == '"' ]]; then
        quote=
      elif [[ $c == '\' && ${word:i+1:1} == [\"\\\$\`] ]]; then
        ((i++))
        REPLY+=${word:i:1}
      else
        REPLY+=$c
      fi
    elif [[ $c == '\' ]]; then
      ((i++))
      REPLY+=${word:i:1}
    elif [[ $c == "'" || $c == '"' ]]; then
      quote=$c lead=$REPLY
    else
      REPLY+=$c
    fi
  done
}
_ventrel_cli_add() {
  local text=$1 out= c i
  if [[ $quote ]]; then
    [[ $text == "$lead"* ]] || return 0
    text=${text#"$lead"}
    if [[ $quote == "'" ]]; then
      out=${text//\'/\'\\\'\'}
    else
      for ((i = 0; i < ${#text}; i++)); do
        c=${text:i:1}
        [[ $c == [\"\\\$\`] ]] && out+='\'
        out+=$c
      done
    fi
    COMPREPLY+=("$out")
    return 0
  fi
  for ((i = 0; i < ${#text}; i++)); do
    c=${text:i:1}
    [[ $c == [[:space:]\'\"\\\$\`\(\)\<\>\&\;\|\*\?\[\]\#\~\!\{\}] ]] && out+='\'
    out+=$c
  done
  COMPREPLY+=("$prefix$out")
}
_ventrel_cli_words() {
  local REPLY quote lead typed word
  _ventrel_cli_dequote "$cur"
  typed=$REPLY
  for word; do
    [[ $word == "$typed"* ]] && _ventrel_cli_add "$word"
  done
  return 0
}
_ventrel_cli_entries() {
  local REPLY quote lead typed word
  _ventrel_cli_dequote "$cur"
  _ventrel_cli_key "$REPLY"
  typed=$REPLY
  for word; do
    _ventrel_cli_key "$word"
    [[ $REPLY == "$typed"* ]] && _ventrel_cli_add "$word"
  done
  return 0
}
_ventrel_cli_files() {
  local REPLY quote lead name
  _ventrel_cli_dequote "$cur"
  compopt -o filenames 2>/dev/null
  while IFS= read -r name; do
    if [[ $quote ]]; then
      COMPREPLY+=("${name#"$lead"}")
    elif [[ $prefix ]]; then
      # readline finds no folder named "--tools=name": the "/" is put here.
      [[ -d $name ]] && name+=/
      COMPREPLY+=("$prefix$name")
    else
      COMPREPLY+=("$name")
    fi
  done < <(compgen "$1" -- "$REPLY")
  [[ $prefix && ${#COMPREPLY[@]} == 1 && ${COMPREPLY[0]} == */ ]] && compopt -o nospace 2>/dev/null
  return 0
}
)";

std::string Utf8(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

// _ventrel_cli_key: a list entry or what is typed of it as the program compares them
// (SpellingKey): lower case, letters without their accents, no blanks.
std::string KeyFunction() {
  std::map<char, std::string> letters;
  for (char32_t c = 0xC0; c <= 0xFF; ++c) {
    const std::string key = SpellingKey(Utf8(c));
    if (key.size() == 1 && key[0] >= 'a' && key[0] <= 'z') letters[key[0]] += Utf8(c);
  }
  std::string marks;
  for (char32_t c = 0x300; c <= 0x36F; ++c) marks += Utf8(c);
  std::string function = "_ventrel_cli_key() {\n  local text=${1,,}\n";
  for (const auto& [letter, accented] : letters)
    function += "  text=${text//[" + accented + "]/" + letter + "}\n";
  function += "  text=${text//[" + marks + "]/}\n";
  return function + "  REPLY=${text//[[:blank:]" + Utf8(0xA0) + "]/}\n}\n";
}

}  // namespace

std::string BashCompletion(const std::vector<Command>& commands) {
  std::vector<std::string> names;
  for (const auto& command : commands) names.push_back(command.Name());
  const std::string commandNames = Joined(names, " ");
  return std::string(
             "# bash completion for ventrel-cli; written from its declarations when it is "
             "built.\n") +
         kHelpers + KeyFunction() +
         "_ventrel_cli() {\n"
         "  local cur=${COMP_WORDS[COMP_CWORD]} prev= option= prefix= command= at=0 ended= i\n"
         "  COMPREPLY=()\n"
         "  ((COMP_CWORD > 0)) && prev=${COMP_WORDS[COMP_CWORD-1]}\n"
         "  # The command: the first word that is no option, or the word after a \"--\" before "
         "it;\n"
         "  # after the command a \"--\" ends its options.\n"
         "  for ((i = 1; i < COMP_CWORD; i++)); do\n"
         "    if [[ -z $command ]]; then\n"
         "      if [[ -z $ended && ${COMP_WORDS[i]} == -- ]]; then\n"
         "        ended=1\n"
         "      elif [[ $ended || ${COMP_WORDS[i]} != -* ]]; then\n"
         "        command=${COMP_WORDS[i]} at=$i ended=\n"
         "      fi\n"
         "    elif [[ ${COMP_WORDS[i]} == -- ]]; then\n"
         "      ended=1\n"
         "      break\n"
         "    fi\n"
         "  done\n"
         "  if [[ $ended ]]; then\n"
         "    case $command in\n" +
         EndedArms(commands, commandNames) +
         "    esac\n"
         "    return 0\n"
         "  fi\n"
         "  # --opt VALUE, or --opt=VALUE: split at \"=\" by the shell, or whole. Only a "
         "command's\n"
         "  # options take a value.\n"
         "  i=$((COMP_CWORD - 1))\n"
         "  if [[ $cur == = ]]; then\n"
         "    option=$prev cur=\n"
         "  elif [[ $prev == = ]] && ((COMP_CWORD > 1)); then\n"
         "    option=${COMP_WORDS[COMP_CWORD-2]} i=$((COMP_CWORD - 2))\n"
         "  elif [[ $cur == --*=* ]]; then\n"
         "    option=${cur%%=*} prefix=${cur%%=*}= cur=${cur#*=} i=$COMP_CWORD\n"
         "  else\n"
         "    option=$prev\n"
         "  fi\n"
         "  if [[ $command ]] && ((i > at)); then\n"
         "    case $option in\n" +
         ValueArms(commands) +
         "    esac\n"
         "  fi\n"
         "  case $command in\n"
         "    '')\n"
         "      _ventrel_cli_words " +
         commandNames + " help " + Joined(NamesOf(kProgramOptionsInOrder()), " ") +
         " ;;\n"
         "    help)\n"
         "      _ventrel_cli_words " +
         commandNames + " " + Joined(kHelpOption.names, " ") + " ;;\n" + CommandArms(commands) +
         "  esac\n"
         "}\n"
         "complete -F _ventrel_cli ventrel-cli\n";
}

}  // namespace ventrel::cli
