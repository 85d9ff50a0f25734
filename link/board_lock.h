#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "link/interruption.h"

namespace ventrel {

// How long a board operation waits for another one, of this or another Ventrel program, to end.
inline constexpr std::chrono::seconds kBoardLockWait{60};

// Told once when another operation holds the lock.
inline constexpr const char* kBoardWaitingNote =
    "Aguardando outra operação com a placa terminar...";

// "Erro: outra operação com a placa não terminou em 60 segundos. Nada foi feito."
std::string BoardBusyMessage(std::chrono::milliseconds wait);

// What the lock tells while it is taken: that it waits, or that it reaches less than the whole
// machine. The same line goes wherever the waiting is told.
using BoardLockNote = std::function<void(const std::string&)>;

namespace board_lock {
class SystemLock;
}

// Held while one board operation runs, so two programs never talk to the board at once, whoever
// runs them and in whatever environment: one lock for the whole machine (see
// board_lock_system.h). The system drops it with a program that ends.
class BoardLock {
 public:
  // Waits up to `wait`; `note` hears kBoardWaitingNote once when another operation holds the
  // lock. Throws Error with the busy message when the wait ends without it, with
  // kInterruptedMessage when interrupted, and with the reason when the lock cannot be used.
  explicit BoardLock(std::chrono::milliseconds wait = kBoardLockWait,
                     const BoardLockNote& note = {}, const Interruption* interruption = nullptr);
  // The same wait over a lock already opened.
  BoardLock(std::unique_ptr<board_lock::SystemLock> lock, std::chrono::milliseconds wait,
            const BoardLockNote& note, const Interruption* interruption);
  ~BoardLock();
  BoardLock(const BoardLock&) = delete;
  BoardLock& operator=(const BoardLock&) = delete;

 private:
  std::unique_ptr<board_lock::SystemLock> lock_;
};

}  // namespace ventrel
