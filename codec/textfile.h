#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "codec/settingsfile.h"

namespace ventrel::detail {

// `name` is the file name as the caller gave it, `reason` the system's own text for the error.
[[noreturn]] inline void ThrowCreateFailure(std::string_view name, std::string_view reason,
                                            FileProblem problem) {
  throw FileError(FileError::Action::kCreate, std::string(name), std::string(reason), problem);
}

[[noreturn]] inline void ThrowOpenFailure(std::string_view name, std::string_view reason,
                                          FileProblem problem) {
  throw FileError(FileError::Action::kOpen, std::string(name), std::string(reason), problem);
}

// The file's name as the caller gave it, in UTF-8, for messages.
std::string PathText(const std::filesystem::path& path);

// A fresh name for the file written beside the one it replaces.
std::string TemporaryName();

// One read of at most `size` bytes into `buffer`: how many came, none at the end.
using ChunkReader = std::function<std::size_t(char* buffer, std::size_t size)>;

// Appends what `read` gives to `bytes` until it gives nothing. Returns false as soon as `bytes`
// would pass `limit`, the rest unread.
bool ReadWithin(std::string& bytes, std::size_t limit, const ChunkReader& read);

}  // namespace ventrel::detail
