#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "link/process.h"
#include "link/process_posix.h"

// The board maker's tools are Windows programs; outside Windows they run through Wine, in a
// prefix of Ventrel's own (WinePrefixFolder), with Wine's debug output off.
namespace ventrel::wine {

// Starts the Windows program `program` (argv `args`, the tool's name first) through Wine as a
// tool. Ended by force, it takes the prefix's Wine server and services with it, unless a program
// of the user's still runs there. Throws NotStarted, with NeedsWineMessage(name) without Wine.
std::unique_ptr<process::Tool> StartTool(const std::string& name, const std::string& program,
                                         std::vector<std::string> args);

// The same start for a program launched on its own; none without Wine.
std::optional<posix::Command> LaunchCommand(const std::string& program,
                                            const std::vector<std::string>& args);

}  // namespace ventrel::wine
