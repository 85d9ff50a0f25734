#pragma once

#include <string>
#include <vector>

#include "cli/output.h"
#include "link/runner.h"

namespace ventrel::cli {

// The whole program: `arguments` are UTF-8 and start with the program's name. Everything it says
// goes to `output` as it happens; returns the exit code of the command, before the streams have
// had their say (Output::FinalExitCode).
int RunCli(const std::vector<std::string>& arguments, ToolRunner& runner, Output& output);

}  // namespace ventrel::cli
