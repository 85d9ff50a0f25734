#include <signal.h>

#include <atomic>

#include "cli/interrupting_signals.h"

namespace ventrel::cli {

namespace {

// A signal handler reaches nothing else: what it requests and what it saw live here, and only
// here.
std::atomic<const Interruption*> target{nullptr};
volatile sig_atomic_t received = 0;

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

void Interrupt(int signal) {
  received = signal;
  if (const Interruption* interruption = target.load()) interruption->Request();
}

}  // namespace

InterruptingSignals::InterruptingSignals(const Interruption* interruption) {
  if (interruption == nullptr) return;
  target = interruption;
  struct sigaction action {};
  action.sa_handler = Interrupt;
  sigemptyset(&action.sa_mask);
  // A second signal ends the program at once, as it would have without us.
  action.sa_flags = SA_RESETHAND;
  for (int signal : kSignals) ::sigaction(signal, &action, nullptr);
  installed_ = true;
}

InterruptingSignals::~InterruptingSignals() {
  if (!installed_) return;
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  for (int signal : kSignals) ::sigaction(signal, &action, nullptr);
  target = nullptr;
}

void EndByInterruptingSignal() {
  const int signal = received;
  if (signal == 0) return;
  ::signal(signal, SIG_DFL);
  ::raise(signal);
}

}  // namespace ventrel::cli
