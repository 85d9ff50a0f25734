#pragma once

#include <string>

#include "codec/settings.h"
#include "codec/settingsfile.h"

namespace ventrel::cli {

// The file name that stands for standard input (show, write) or standard output (make, read).
inline constexpr const char* kStandardStream = "-";

// Reads a settings file as the window's Load does; "-" reads standard input. Throws
// Failure(kFile) naming the file and what is wrong with it, in the program's language.
RepeaterSettings LoadSettingsFile(const std::string& name);

// Writes the file the window's Save writes and returns what to print: the saved message with the
// full name, or for "-" the file's bytes alone, which are not written anywhere else. Throws
// Failure(kFile) as above.
std::string SaveSettingsFile(const RepeaterSettings& settings, const std::string& name);

// "<name>: <what went wrong> (<the system's reason>)." for a file that could not be read or
// written; `name` is already how the user should see it.
std::string FileErrorMessage(const std::string& name, const FileError& error);

}  // namespace ventrel::cli
