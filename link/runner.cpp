/*
 * Builds the text of a tool's command line piece by piece, with the executable and the arguments
 * passing through the same quoting test.
 */
#include "link/runner.h"

namespace ventrel {

std::string QuoteIfSpaced(std::string_view text) {
  // Text that already holds a quote goes out unchanged, spaces included.
  if (text.find(' ') != std::string_view::npos && text.find('"') == std::string_view::npos) {
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted.push_back('"');
    quoted.append(text);
    quoted.push_back('"');
    return quoted;
  }
  return std::string(text);
}

std::string BuildToolCommandLine(std::string_view executable,
                                 const std::vector<std::string>& arguments) {
  std::string line = QuoteIfSpaced(executable);
  for (const std::string& argument : arguments) {
    line.push_back(' ');
    line += QuoteIfSpaced(argument);
  }
  return line;
}

}  // namespace ventrel
