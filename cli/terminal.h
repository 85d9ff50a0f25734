#pragma once

// The program's hold on its terminal: its arguments, its standard streams and the signals a
// terminal sends.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/output.h"
#include "link/interruption.h"

namespace ventrel::cli {

// The command line as UTF-8 texts, the program's name first.
std::vector<std::string> Utf8Arguments(int argc, char** argv);

// Holds a stand-in on a standard stream that was closed at start, so no file the program opens
// takes its place; writes to the stand-in fail and are reported like any failed write.
void GuardStandardStreams();

// Writes UTF-8 text to standard output or standard error; a console shows it in its own terms.
// Says why when the text could not be written whole, and whether a pipe's reader went away.
std::optional<WriteFailure> WriteStandardOutput(std::string_view text);
std::optional<WriteFailure> WriteStandardError(std::string_view text);

// All of standard input, refused past `limit` bytes. Throws FileError naming "-".
std::string ReadStandardInput(std::size_t limit);

// While it lives, the signals that end a terminal program (POSIX: SIGINT, SIGTERM, SIGHUP; a
// console's Ctrl+C, Ctrl+Break and close on Windows) request `interruption` instead of ending
// the program at once, so that the tools it runs, and the reaper, are ended first. Without an
// interruption it does nothing.
class InterruptingSignals {
 public:
  explicit InterruptingSignals(const Interruption* interruption);
  ~InterruptingSignals();
  InterruptingSignals(const InterruptingSignals&) = delete;
  InterruptingSignals& operator=(const InterruptingSignals&) = delete;

 private:
  bool installed_ = false;
};

// Once the command has said what it did: ends the program as the signal that interrupted it
// would have, if one did.
void EndByInterruptingSignal();

}  // namespace ventrel::cli
