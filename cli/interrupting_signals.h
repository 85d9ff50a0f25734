#pragma once

#include "link/interruption.h"

namespace ventrel::cli {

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
