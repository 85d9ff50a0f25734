/*
 * Takes the board lock within a time limit and holds it for the object's lifetime. The constructor
 * tries once, then tells the note and polls in short waits until the lock is taken, time runs out
 * or an interruption comes. The last two throw, so a constructed BoardLock holds its lock.
 */
#include "link/board_lock.h"

#include <algorithm>
#include <string>
#include <utility>

#include "codec/error.h"
#include "link/board.h"
#include "link/board_lock_system.h"

namespace ventrel {

namespace {

using Clock = std::chrono::steady_clock;

// How often a lock that cannot be waited on is tried again, and how late a release is seen.
constexpr std::chrono::milliseconds kRetryPause{50};

}  // namespace

std::string BoardBusyMessage(std::chrono::milliseconds wait) {
  // Rounded up: a wait of 1500 ms is told as 2 seconds.
  const auto seconds = std::chrono::ceil<std::chrono::seconds>(wait).count();
  return "Erro: outra operação com a placa não terminou em " + std::to_string(seconds) +
         " segundos. Nada foi feito.";
}

BoardLock::BoardLock(std::chrono::milliseconds wait, const BoardLockNote& note,
                     const Interruption* interruption)
    : BoardLock(board_lock::OpenLock(board_lock::MachineLockName(), note), wait, note,
                interruption) {}

BoardLock::BoardLock(std::unique_ptr<board_lock::SystemLock> lock, std::chrono::milliseconds wait,
                     const BoardLockNote& note, const Interruption* interruption) {
  const auto until = Clock::now() + wait;
  // This try precedes the deadline check, so a free lock is taken even with a zero wait.
  if (!lock->TryTake()) {
    if (note) note(kBoardWaitingNote);
    bool taken = false;
    while (!taken) {
      const auto now = Clock::now();
      if (now >= until) throw Error(BoardBusyMessage(wait));
      // Rounded up so that a remainder under a millisecond does not become a zero wait.
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - now);
      switch (lock->WaitFor(std::min(kRetryPause, left), interruption)) {
        case board_lock::Waited::Taken:
          taken = true;
          break;
        case board_lock::Waited::Interrupted:
          throw Error(kInterruptedMessage);
        case board_lock::Waited::NotYet:
          break;
      }
    }
  }
  lock_ = std::move(lock);
}

BoardLock::~BoardLock() = default;

}  // namespace ventrel
