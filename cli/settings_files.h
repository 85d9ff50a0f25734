#pragma once

#include <string>

#include "codec/settings.h"
#include "files/file_error.h"

namespace ventrel::cli {

// The file name that stands for standard input (show, write) or standard output (make, read).
inline constexpr const char* kStandardStream = "-";

// Reads a settings file as the window's Load does; "-" reads standard input. Throws
// Failure(kFile) naming the file and what is wrong with it, in the program's language.
RepeaterSettings LoadSettingsFile(const std::string& name);

// Whether saving to `name` writes to standard output: "-", or a name for the stream standard
// output already is (/dev/stdout, the file it writes to).
bool SavesToStandardOutput(const std::string& name);

// What a save has to say: on standard output, the saved message with the full name, or for
// standard output the file's bytes alone, which are not written anywhere else; on standard
// error, a note when the file could only be written over where it stands.
struct SaveReport {
  std::string print;
  std::string note;
};

// Writes the file the window's Save writes. Throws Failure(kFile) as above.
SaveReport SaveSettingsFile(const RepeaterSettings& settings, const std::string& name);

// "<name>: <what went wrong> (<the system's reason>)." for a file that could not be read or
// written; `name` is already how the user should see it.
std::string FileErrorMessage(const std::string& name, const FileError& error);

}  // namespace ventrel::cli
