#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace ventrel::testing {

struct ProgramRun {
  bool started = false;
  bool timedOut = false;  // still running at the limit, and ended by force
  int exitCode = -1;
  std::string out;  // standard output, bytes unchanged
  std::string err;  // standard error, bytes unchanged
};

// Where the program's standard streams lead.
struct ProgramStreams {
  std::filesystem::path input;  // empty: the null device
  enum class Out {
    kCapture,  // a file in the capture folder
    kFull,     // a device that is always full (/dev/full); POSIX only
    kClosed,   // no standard output (Windows: a handle that takes no writes)
    kPipe,     // a pipe that the caller reads
    kGone,     // a pipe whose reader is gone before the program writes (`| head -c0`)
  };
  Out out = Out::kCapture;
  // kCapture: both files are opened for appending and keep what they already hold, as `>>` does.
  bool append = false;
  // POSIX: a file the program inherits as descriptor 3, opened for appending; empty: none.
  std::filesystem::path descriptor3;
};

// Runs `program` with UTF-8 `arguments` in the current directory; its two output streams go to
// files in `captureFolder`. A run still going after `limit` is ended by force.
ProgramRun RunProgram(const std::filesystem::path& program,
                      const std::vector<std::string>& arguments,
                      const std::filesystem::path& captureFolder, std::chrono::milliseconds limit,
                      const ProgramStreams& streams = {});

// Sets a variable of this process's environment, which the programs it starts inherit.
void SetEnvironment(const std::string& name, const std::string& value);

}  // namespace ventrel::testing
