#pragma once

#include <string>

namespace ventrel::cli {

// What a command prints: its result on standard output, notes and warnings on standard error.
struct Output {
  std::string out;
  std::string err;

  // One line on standard error, control bytes escaped.
  void Note(const std::string& line);
};

}  // namespace ventrel::cli
