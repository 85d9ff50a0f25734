#include <windows.h>

#include <string>

#include "codec/error.h"
#include "link/board.h"
#include "link/board_lock.h"

namespace ventrel {

namespace {

// In the session's namespace: one per logged-on user.
constexpr wchar_t kMutexName[] = L"Local\\Ventrel.Placa";

HANDLE Mutex(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

// Owned once the wait says so; a mutex left by a program that ended is owned all the same.
bool Owned(DWORD waited) { return waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED; }

}  // namespace

BoardLock::BoardLock(std::chrono::milliseconds wait, const std::function<void()>& waiting,
                     const Interruption* interruption) {
  const HANDLE mutex = CreateMutexW(nullptr, FALSE, kMutexName);
  if (mutex == nullptr)
    throw Error("Erro: não foi possível usar a trava da placa (erro " +
                std::to_string(GetLastError()) + ").");
  if (!Owned(WaitForSingleObject(mutex, 0))) {
    if (waiting) waiting();
    const auto ms = static_cast<DWORD>(wait.count());
    DWORD waited;
    if (interruption != nullptr) {
      const HANDLE both[2] = {mutex, reinterpret_cast<HANDLE>(interruption->Waitable())};
      waited = WaitForMultipleObjects(2, both, FALSE, ms);
    } else {
      waited = WaitForSingleObject(mutex, ms);
    }
    if (!Owned(waited)) {
      CloseHandle(mutex);
      throw Error(waited == WAIT_OBJECT_0 + 1 ? kInterruptedMessage : BoardBusyMessage(wait));
    }
  }
  handle_ = reinterpret_cast<std::intptr_t>(mutex);
}

BoardLock::~BoardLock() {
  ReleaseMutex(Mutex(handle_));
  CloseHandle(Mutex(handle_));
}

}  // namespace ventrel
