#pragma once

#include <chrono>
#include <cstdint>

namespace ventrel {

// A request to stop, made from a signal or console handler and seen at once by the runner,
// which waits on it beside the tool. Once requested it stays requested.
class Interruption {
 public:
  // Throws Error when the system gives nothing to wait on.
  Interruption();
  ~Interruption();
  Interruption(const Interruption&) = delete;
  Interruption& operator=(const Interruption&) = delete;

  // Safe in a signal handler.
  void Request() const noexcept;
  bool Requested() const noexcept;
  // True as soon as it is requested, false when `wait` passes first.
  bool WaitRequested(std::chrono::milliseconds wait) const noexcept;
  // What the runner waits on: a descriptor that turns readable, or an event (Windows).
  std::intptr_t Waitable() const noexcept { return waitable_; }

 private:
  std::intptr_t waitable_ = -1;
  std::intptr_t signaller_ = -1;
};

}  // namespace ventrel
