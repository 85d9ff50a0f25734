#pragma once

#include <string>
#include <vector>

// What the test helper needs from the system it runs on (helper_posix.cpp / helper_win32.cpp).
namespace linkhelper {

// Stops any conversion of the bytes written to stdout and stderr.
void UseBinaryOutput();
// The command line as this process received it: the raw text on Windows, argv joined by line
// feeds elsewhere.
std::string CommandLineSeen(int argc, char** argv);
// Starts this program again with the given actions, sharing our stdout and stderr, without
// waiting.
bool SpawnSelf(const std::vector<std::string>& actions);
// The number of this process.
long OwnProcessId();

// The open descriptors, comma-separated (POSIX); empty on Windows.
std::string OpenDescriptors();
// Ends the process the way a crash ends it: by SIGSEGV on POSIX, with the status of an access
// violation on Windows (without the crash handler Wine would start).
[[noreturn]] void Crash();

}  // namespace linkhelper
