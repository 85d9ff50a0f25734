#pragma once

#include <string>
#include <vector>

#include "link/runner.h"

namespace ventrel::cli {

struct CliResult {
  int exitCode = 0;
  std::string out;  // standard output
  std::string err;  // standard error: notes and warnings, then the error line if any
};

// The whole program: `arguments` are UTF-8 and start with the program's name.
CliResult RunCli(const std::vector<std::string>& arguments, ToolRunner& runner);

// Prints the result on the standard streams and returns the exit code: 3 when a stream could not
// take its text, with a line on standard error while that can still be written.
int FinishCli(const CliResult& result);

}  // namespace ventrel::cli
