#pragma once

#include <filesystem>

namespace ventrel::testing {

// Runs a program with no arguments in the current directory, waits for its end and returns its
// exit code; -1 when it could not be started.
int RunForExitCode(const std::filesystem::path& program);

}  // namespace ventrel::testing
