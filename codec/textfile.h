#pragma once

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

}  // namespace ventrel::detail
