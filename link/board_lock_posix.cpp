#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

#include "codec/error.h"
#include "link/board.h"
#include "link/board_lock.h"

namespace ventrel {

namespace {

using Clock = std::chrono::steady_clock;
constexpr std::chrono::milliseconds kRetryPause{50};

// The user's runtime folder, private to them; else the temporary folder, with the user's number
// in the name.
std::string LockPath() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  std::error_code error;
  if (runtime != nullptr && runtime[0] == '/' && std::filesystem::is_directory(runtime, error))
    return std::string(runtime) + "/ventrel-placa.lock";
  return (std::filesystem::temp_directory_path(error) /
          ("ventrel-placa-" + std::to_string(::geteuid()) + ".lock"))
      .string();
}

[[noreturn]] void Fail(const std::string& path, int error) {
  throw Error("Erro: não foi possível usar a trava da placa " + path + ": " + std::strerror(error) +
              ".");
}

// A file of ours alone: in a shared temporary folder another user could have put one there.
int OpenLockFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) Fail(path, errno);
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) {
    ::close(fd);
    Fail(path, EPERM);
  }
  return fd;
}

// True once locked; false while another holds it.
bool TryLock(int fd, const std::string& path) {
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EWOULDBLOCK) return false;
    if (errno != EINTR) Fail(path, errno);
  }
  return true;
}

}  // namespace

BoardLock::BoardLock(std::chrono::milliseconds wait, const std::function<void()>& waiting,
                     const Interruption* interruption) {
  const std::string path = LockPath();
  const int fd = OpenLockFile(path);
  const auto until = Clock::now() + wait;
  try {
    if (!TryLock(fd, path)) {
      if (waiting) waiting();
      while (true) {
        if (Clock::now() >= until) throw Error(BoardBusyMessage(wait));
        if (interruption != nullptr ? interruption->WaitRequested(kRetryPause)
                                    : (std::this_thread::sleep_for(kRetryPause), false))
          throw Error(kInterruptedMessage);
        if (TryLock(fd, path)) break;
      }
    }
  } catch (...) {
    ::close(fd);
    throw;
  }
  handle_ = fd;
}

BoardLock::~BoardLock() { ::close(static_cast<int>(handle_)); }

}  // namespace ventrel
