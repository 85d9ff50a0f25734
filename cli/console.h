#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ventrel::cli {

// The command line as UTF-8 texts, the program's name first.
std::vector<std::string> Utf8Arguments(int argc, char** argv);

// Writes UTF-8 text to standard output or standard error; a console shows it in its own terms.
void WriteStandardOutput(std::string_view text);
void WriteStandardError(std::string_view text);

}  // namespace ventrel::cli
