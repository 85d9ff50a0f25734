#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "files/file_error.h"

namespace ventrel {

// A settings file holds 28 bytes; anything past this bound is no settings file and is not read.
inline constexpr std::size_t kMaxSettingsFileBytes = 1024 * 1024;

// How a save reached what its name stands for.
enum class Saved {
  kReplaced,     // a regular file, created or replaced in one step
  kIntoStream,   // a device, a FIFO or an open stream, written to as it stands
  kWrittenOver,  // a regular file whose folder takes no new file, written over where it stands
};

// Writes `text` to what `path` names. A regular file is replaced in one step (the old file
// survives any failure) and keeps its owner, group and mode where the system allows; a symbolic
// link is followed and its target replaced, the link staying. A FIFO, a device, a name for an
// open descriptor (/dev/stdout, /dev/fd/N) or the file open as standard output or error is
// written to where it stands, through the open stream where there is one. When the folder takes
// no new file but the file may be written, the file is written over instead.
// Throws FileError("Unable to create file \"<path>\": <reason>").
Saved WriteTextFile(std::string_view text, const std::filesystem::path& path);
// Whether `path` names this program's standard output: /dev/stdout and its kin, or the file or
// console it writes to.
bool NamesStandardOutput(const std::filesystem::path& path);
// Refuses a file of more than kMaxSettingsFileBytes before reading it whole.
// Throws FileError("Unable to open file \"<path>\": <reason>").
std::string ReadTextFile(const std::filesystem::path& path);

}  // namespace ventrel
