#pragma once

#include <string>

#include "codec/error.h"

namespace ventrel::cli {

// What the program's exit code tells a script.
enum class ExitCode : int {
  kDone = 0,
  kBoard = 1,       // the board was not found, or a tool failed or could not start
  kUsage = 2,       // bad usage or a value out of range
  kFile = 3,        // a file could not be read, written or decoded, or a stream failed
  kReportLost = 4,  // the board was changed, but standard output or error failed
};

// An error that ends the command with its own exit code; the message is what the user reads.
class Failure : public Error {
 public:
  Failure(ExitCode code, const std::string& message) : Error(message), code_(code) {}
  ExitCode code() const { return code_; }

 private:
  ExitCode code_;
};

}  // namespace ventrel::cli
