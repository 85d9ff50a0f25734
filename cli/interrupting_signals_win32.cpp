#include <windows.h>

#include <atomic>

#include "cli/interrupting_signals.h"

namespace ventrel::cli {

namespace {

// The console's handler runs on a thread of its own and reaches nothing else: what it requests
// and what it saw live here, and only here.
std::atomic<const Interruption*> target{nullptr};
std::atomic<bool> received{false};

// How a console program ends on Ctrl+C.
constexpr UINT kControlCExit = 0xC000013A;

BOOL WINAPI Interrupt(DWORD) {
  received = true;
  if (const Interruption* interruption = target.load()) interruption->Request();
  // Taken: for a closing console the system still ends us, and the tools' jobs go with us.
  return TRUE;
}

}  // namespace

InterruptingSignals::InterruptingSignals(const Interruption* interruption) {
  if (interruption == nullptr) return;
  target = interruption;
  installed_ = SetConsoleCtrlHandler(Interrupt, TRUE) != FALSE;
}

InterruptingSignals::~InterruptingSignals() {
  if (installed_) SetConsoleCtrlHandler(Interrupt, FALSE);
  target = nullptr;
}

void EndByInterruptingSignal() {
  if (received) ExitProcess(kControlCExit);
}

}  // namespace ventrel::cli
