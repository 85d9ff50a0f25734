#pragma once

#include <chrono>
#include <string>

#include "link/tools.h"

// What the runner's tests need from the system they run on (support_posix.cpp / support_win32.cpp).
namespace linktest {

// The folder of the running test program, where the helper and its copies lie.
std::string OwnDirectory();
// Joins a folder and a file name with the system's separator.
std::string InDirectory(const std::string& dir, const std::string& name);
// Ends every process of that image name by force, through the runner.
ventrel::ToolRequest KillByImageName(const std::string& name);
// Open descriptors (POSIX) or handles (Windows) of this process.
long OpenHandleCount();
// True once the process of that number has ended, false when it still runs after `bound`.
bool ProcessEnds(long pid, std::chrono::milliseconds bound);
// The number a helper wrote with --pid, once the file is there; 0 when it is not within `bound`.
long PidFromFile(const std::string& path, std::chrono::milliseconds bound);
// What the helper prints for the command line it was started with.
std::string SeenCommandLine(const std::string& commandLine);

}  // namespace linktest
