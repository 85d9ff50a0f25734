#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "link/process.h"
#include "link/tools.h"

// What the POSIX runner shares with the start of Windows programs through Wine (wine_posix.cpp).
namespace ventrel::posix {

// A name with a slash is used as given; a bare name is looked for in the given directories, then
// in PATH (system programs: PATH's absolute entries only). Empty when there is no such file.
std::string FindProgram(const std::string& name, ProgramSearch search,
                        const std::vector<std::string>& companionDirs);
// Where a companion tool is looked for before PATH: the program's own directory, then ".".
std::vector<std::string> CompanionDirectories();

// What a tool is started with: argv[0] first, and the environment it gets ("NAME=value" each).
struct Command {
  std::string program;
  std::vector<std::string> args;
  std::vector<std::string> environment;
};

// Starts the command as a tool: in a process group of its own, its output on a pipe. After an
// end by force, `afterForcedEnd` runs once the group (its number given) has been ended. Throws
// NotStarted.
std::unique_ptr<process::Tool> StartCommand(Command command,
                                            std::function<void(int group)> afterForcedEnd = {});

// The caller's environment, each entry "NAME=value".
std::vector<std::string> CallerEnvironment();

}  // namespace ventrel::posix
