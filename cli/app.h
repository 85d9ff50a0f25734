#pragma once

#include <string>
#include <vector>

#include "link/runner.h"

namespace ventrel::cli {

struct CliResult {
  int exitCode = 0;
  std::string out;  // standard output
  std::string err;  // standard error: one line
};

// The whole program: `arguments` are UTF-8 and start with the program's name.
CliResult RunCli(const std::vector<std::string>& arguments, ToolRunner& runner);

}  // namespace ventrel::cli
