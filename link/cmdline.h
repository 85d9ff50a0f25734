#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ventrel {

// Splits a command line into argv as the Windows C runtime does, so a tool sees the same arguments
// on every system: the program name first (quotes only group), then the arguments (backslashes
// escape quotes, "" inside quotes is a literal quote).
std::vector<std::string> SplitCommandLine(std::string_view line);

// The same argument rules for a text that holds arguments only.
std::vector<std::string> SplitArguments(std::string_view text);

}  // namespace ventrel
