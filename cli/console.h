#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ventrel::cli {

// The command line as UTF-8 texts, the program's name first.
std::vector<std::string> Utf8Arguments(int argc, char** argv);

// Holds a stand-in on a standard stream that was closed at start, so no file the program opens
// takes its place; writes to the stand-in fail and are reported like any failed write.
void GuardStandardStreams();

// Writes UTF-8 text to standard output or standard error; a console shows it in its own terms.
// Returns the system's reason when the text could not be written whole.
std::optional<std::string> WriteStandardOutput(std::string_view text);
std::optional<std::string> WriteStandardError(std::string_view text);

// All of standard input, refused past `limit` bytes. Throws FileError naming "-".
std::string ReadStandardInput(std::size_t limit);

}  // namespace ventrel::cli
