#pragma once

#include <span>
#include <string_view>

namespace ventrel::cli {

// What each exit code tells a script, as the help and the manual page list them.
struct ExitCodeMeaning {
  int code;
  std::string_view text;
};

std::span<const ExitCodeMeaning> ExitCodeMeanings();

}  // namespace ventrel::cli
