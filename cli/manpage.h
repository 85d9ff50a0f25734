#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ventrel::cli {

class Command;

// The manual page in roff (man(7)), from the same declarations as the help: each option once.
std::string ManPage(const std::vector<Command>& commands, std::string_view version);

// Text as roff prints it: backslashes and hyphens escaped, a joined space unbreakable, no line
// read as a request.
std::string Roff(std::string_view text);

}  // namespace ventrel::cli
