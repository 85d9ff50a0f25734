/*
 * Keeps a stop request in one kernel event, which the constructor makes, Request sets and the
 * waits test without resetting it, so one handle fills both fields.
 */
#include <windows.h>

#include <algorithm>
#include <string>

#include "codec/error.h"
#include "link/interruption.h"

namespace ventrel {

namespace {
HANDLE Event(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }
}  // namespace

// A manual-reset event: set once, it stays set.
Interruption::Interruption() {
  const HANDLE event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  if (event == nullptr)
    throw Error("Erro: não foi possível preparar a interrupção (erro " +
                std::to_string(GetLastError()) + ").");
  waitable_ = reinterpret_cast<std::intptr_t>(event);
  signaller_ = waitable_;
}

// Closed once, as both fields hold the same handle.
Interruption::~Interruption() { CloseHandle(Event(waitable_)); }

void Interruption::Request() const noexcept { SetEvent(Event(signaller_)); }

bool Interruption::Requested() const noexcept { return WaitRequested({}); }

bool Interruption::WaitRequested(std::chrono::milliseconds wait) const noexcept {
  // A negative wait becomes 0 and a longer one is cut to 3,600,000 ms, so false may come before
  // all of `wait` has passed.
  const auto ms = std::clamp<long long>(wait.count(), 0, 60LL * 60 * 1000);
  return WaitForSingleObject(Event(waitable_), static_cast<DWORD>(ms)) == WAIT_OBJECT_0;
}

}  // namespace ventrel
