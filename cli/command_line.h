#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/command.h"

namespace ventrel::cli {

// The command line as read: the program's options, the command and its words, and the first
// mistake typed in it.
struct CommandLine {
  bool helpAsked = false;
  bool versionAsked = false;
  bool quiet = false;
  bool helpCommand = false;  // "help", with its own -h/--help in helpAsked
  std::string helpTopic;
  std::optional<Invocation> invocation;
  // The first mistake as the user typed the words, whatever its kind: an option of the wrong
  // place, a value left out or refused, a word no one takes, an unknown command.
  std::optional<std::string> mistake;
  // The word where the command goes names none: nothing but the mistake can be said.
  bool unknownCommand = false;
};

// Reads the whole command line, `arguments` starting with the program's name. The program's
// options come before the command, the command's after it; a word where the command goes must
// name one, after "--" as before it. Reading never stops at a mistake before the command word,
// so the first one typed is the one kept.
CommandLine ReadCommandLine(const std::vector<Command>& commands,
                            const std::vector<std::string>& arguments);

// "Comando desconhecido: X. Os comandos são ..." with the pointer to the help.
std::string UnknownCommandMessage(const std::vector<Command>& commands, const std::string& name);

// "write, set, read, show, make e help", with `conjunction` before the last one.
std::string CommandNames(const std::vector<Command>& commands, std::string_view conjunction);

const Command* FindCommand(const std::vector<Command>& commands, std::string_view name);

}  // namespace ventrel::cli
