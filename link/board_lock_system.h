#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "link/board_lock.h"
#include "link/interruption.h"

// What each system gives the board lock; the waiting over it lies in board_lock.cpp.
namespace ventrel::board_lock {

enum class Waited { Taken, NotYet, Interrupted };

// A lock object of the system, opened but not yet held. Dropping it lets go of the lock.
class SystemLock {
 public:
  virtual ~SystemLock() = default;
  // Takes the lock when it is free, without waiting: true once held. Throws Error.
  virtual bool TryTake() = 0;
  // Waits at most `pause` for the lock, returning sooner once it is taken or `interruption`
  // is requested. Throws Error.
  virtual Waited WaitFor(std::chrono::milliseconds pause, const Interruption* interruption) = 0;
};

// The machine's lock, the same for every user, session and environment: the file
// /run/lock/ventrel-placa.lock (POSIX; /var/lock, then /tmp, where /run/lock is not a folder
// every user may create in), the mutex Global\Ventrel.Placa (Windows).
std::string MachineLockName();

// Opens the lock `name` (MachineLockName's form; tests give names of their own). On Windows a
// name that cannot be made machine-wide falls back to the session's, and `note` is told so.
// Throws Error naming the lock and the reason.
std::unique_ptr<SystemLock> OpenLock(const std::string& name, const BoardLockNote& note);

}  // namespace ventrel::board_lock
