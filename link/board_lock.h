#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "link/interruption.h"

namespace ventrel {

// How long a board operation waits for another one, of this or another Ventrel program, to end.
inline constexpr std::chrono::seconds kBoardLockWait{60};

// "Erro: outra operação com a placa não terminou em 60 segundos. Nada foi feito."
std::string BoardBusyMessage(std::chrono::milliseconds wait);

// Held while one board operation runs, so two programs of the same user never talk to the board
// at once: a lock file in the user's runtime folder (POSIX) or a named mutex of the session
// (Windows). The system drops it with a program that ends.
class BoardLock {
 public:
  // Waits up to `wait`; `waiting` is called once when another operation holds the lock. Throws
  // Error with the busy message when the wait ends without it, or when interrupted.
  explicit BoardLock(std::chrono::milliseconds wait = kBoardLockWait,
                     const std::function<void()>& waiting = {},
                     const Interruption* interruption = nullptr);
  ~BoardLock();
  BoardLock(const BoardLock&) = delete;
  BoardLock& operator=(const BoardLock&) = delete;

 private:
  std::intptr_t handle_ = -1;
};

}  // namespace ventrel
