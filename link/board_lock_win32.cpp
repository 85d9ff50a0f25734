#include <windows.h>
// After windows.h, whose types it uses.
#include <sddl.h>

#include <string>

#include "codec/error.h"
#include "link/board_lock_system.h"

namespace ventrel::board_lock {

namespace {

constexpr const char* kMutexName = "Ventrel.Placa";

// What a program needs of the mutex to wait for it and release it; nothing more is asked, so a
// mutex another user made opens as well.
constexpr DWORD kMutexUse = SYNCHRONIZE | MUTEX_MODIFY_STATE;

// Everyone may wait for the mutex and release it; nobody, its maker included (owner rights),
// may change who can: so a mutex the first user made stays usable by all the others.
constexpr wchar_t kSharedMutexRights[] =
    L"D:(A;;0x00100001;;;WD)(A;;0x00100001;;;OW)(A;;0x001F0001;;;SY)";

std::wstring Wide(const std::string& ascii) { return std::wstring(ascii.begin(), ascii.end()); }

std::string Code(DWORD error) { return std::to_string(error); }

class SharedRights {
 public:
  SharedRights() {
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(kSharedMutexRights, SDDL_REVISION_1,
                                                              &descriptor_, nullptr))
      throw Error("Erro: não foi possível preparar a trava da placa (erro " + Code(GetLastError()) +
                  "). Nada foi feito.");
    attributes_.nLength = sizeof attributes_;
    attributes_.lpSecurityDescriptor = descriptor_;
    attributes_.bInheritHandle = FALSE;
  }
  ~SharedRights() { LocalFree(descriptor_); }
  SharedRights(const SharedRights&) = delete;
  SharedRights& operator=(const SharedRights&) = delete;
  SECURITY_ATTRIBUTES* Attributes() { return &attributes_; }

 private:
  PSECURITY_DESCRIPTOR descriptor_ = nullptr;
  SECURITY_ATTRIBUTES attributes_{};
};

HANDLE MakeMutex(const std::string& fullName, SharedRights& rights) {
  return CreateMutexExW(rights.Attributes(), Wide(fullName).c_str(), 0, kMutexUse);
}

// Owned once the wait says so; a mutex left by a program that ended is owned all the same.
bool Owned(DWORD waited) { return waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED_0; }

class MutexLock final : public SystemLock {
 public:
  explicit MutexLock(HANDLE mutex) : mutex_(mutex) {}
  ~MutexLock() override {
    if (held_) ReleaseMutex(mutex_);
    CloseHandle(mutex_);
  }
  MutexLock(const MutexLock&) = delete;
  MutexLock& operator=(const MutexLock&) = delete;

  bool TryTake() override { return Judge(WaitForSingleObject(mutex_, 0)); }

  Waited WaitFor(std::chrono::milliseconds pause, const Interruption* interruption) override {
    const auto ms = static_cast<DWORD>(pause.count());
    if (interruption == nullptr)
      return Judge(WaitForSingleObject(mutex_, ms)) ? Waited::Taken : Waited::NotYet;
    const HANDLE both[2] = {mutex_, reinterpret_cast<HANDLE>(interruption->Waitable())};
    const DWORD waited = WaitForMultipleObjects(2, both, FALSE, ms);
    if (waited == WAIT_OBJECT_0 + 1) return Waited::Interrupted;
    return Judge(waited) ? Waited::Taken : Waited::NotYet;
  }

 private:
  bool Judge(DWORD waited) {
    if (Owned(waited)) return held_ = true;
    if (waited == WAIT_TIMEOUT) return false;
    throw Error("Erro: não foi possível usar a trava da placa (erro " + Code(GetLastError()) +
                "). Nada foi feito.");
  }

  HANDLE mutex_;
  bool held_ = false;
};

}  // namespace

std::string MachineLockName() { return kMutexName; }

std::unique_ptr<SystemLock> OpenLock(const std::string& name, const BoardLockNote& note) {
  SharedRights rights;
  HANDLE mutex = MakeMutex("Global\\" + name, rights);
  if (mutex == nullptr) {
    // Where the machine's namespace refuses us, the session's still keeps this user's programs
    // apart; the user is told that the others are not.
    const DWORD globalError = GetLastError();
    mutex = MakeMutex("Local\\" + name, rights);
    if (mutex == nullptr)
      throw Error("Erro: não foi possível usar a trava da placa " + name + " (erro " +
                  Code(GetLastError()) + "). Nada foi feito.");
    if (note)
      note("Aviso: a trava da placa vale só para esta sessão do Windows (Global\\" + name +
           " recusada, erro " + Code(globalError) +
           "); outro usuário ou uma tarefa agendada não esperará por esta operação.");
  }
  return std::make_unique<MutexLock>(mutex);
}

}  // namespace ventrel::board_lock
