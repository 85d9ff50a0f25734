#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ventrel::cli {

class Command;

// The pages the build writes beside the program (ventrel-cli-manpage), from the same
// declarations as the help.

// The manual page in roff (man(7)): each option once. In manpage.cpp.
std::string ManPage(const std::vector<Command>& commands, std::string_view version);

// Text as roff prints it: backslashes and hyphens escaped, a joined space unbreakable, no line
// read as a request.
std::string Roff(std::string_view text);

// A bash completion script: the commands, each command's options, and after an option what its
// kind of value completes to. In bash_completion.cpp.
std::string BashCompletion(const std::vector<Command>& commands);

}  // namespace ventrel::cli
