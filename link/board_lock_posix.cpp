#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "codec/error.h"
#include "link/board_lock_system.h"

namespace ventrel::board_lock {

namespace {

constexpr const char* kLockFileName = "ventrel-placa.lock";

// Where the lock file may lie, first the usual place. Each is looked at as a folder any user
// may create in and nobody may replace another's file in.
constexpr std::array<const char*, 3> kLockFolders = {"/run/lock", "/var/lock", "/tmp"};

// Readable by all, since any user's program locks the file the first one made; never written.
constexpr mode_t kLockFileMode = 0644;

// Removed and made again between our open and our lock, at most this often in a row.
constexpr int kReopenBound = 8;

// A file another user has just made is unreadable to the others until its maker opens it up.
constexpr std::chrono::milliseconds kModePause{10};

// Root's, sticky and writable by all: every user makes files there, only their owner removes
// them.
bool SharedFolder(const char* folder) {
  struct stat st {};
  return ::stat(folder, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == 0 &&
         (st.st_mode & S_ISVTX) != 0 && (st.st_mode & S_IWOTH) != 0;
}

std::string OwnerName(uid_t uid) {
  std::vector<char> buffer(4096);
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr)
    return found->pw_name;
  return "de número " + std::to_string(uid);
}

// Says who can clear what lies in the lock's place, when it is not the user's own.
std::string WhoCanRemove(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0 || st.st_uid == ::geteuid()) return "";
  return " O arquivo é do usuário " + OwnerName(st.st_uid) +
         "; ele ou o administrador pode apagá-lo.";
}

[[noreturn]] void Fail(const std::string& path, const std::string& reason) {
  throw Error("Erro: não foi possível usar a trava da placa " + path + ": " + reason +
              ". Nada foi feito." + WhoCanRemove(path));
}

constexpr const char* kNotPlainFile =
    "não é um arquivo comum com um só nome (é um link, uma pasta ou um arquivo especial)";

// A regular file with no other name: nothing of anyone's that matters can sit behind it.
void RequirePlainFile(int fd, const std::string& path) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    const int error = errno;
    ::close(fd);
    Fail(path, std::strerror(error));
  }
  if (!S_ISREG(st.st_mode) || st.st_nlink != 1) {
    ::close(fd);
    Fail(path, kNotPlainFile);
  }
}

// Opens the lock file, made by whichever user came first. Never followed through a link, never
// blocked by a FIFO, never truncated or written.
int OpenLockFile(const std::string& path) {
  constexpr int kFlags = O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  for (int attempt = 0; attempt < kReopenBound; ++attempt) {
    // Opened without O_CREAT first: where another user's file in a sticky folder may not be
    // opened with it (fs.protected_regular), it may still be opened as it is.
    int fd = ::open(path.c_str(), kFlags);
    if (fd < 0 && errno == ENOENT) {
      fd = ::open(path.c_str(), kFlags | O_CREAT | O_EXCL, kLockFileMode);
      if (fd < 0 && errno == EEXIST) continue;  // another made it meanwhile
      // The user's umask would keep the others out.
      if (fd >= 0 && ::fchmod(fd, kLockFileMode) != 0) {
        const int error = errno;
        ::close(fd);
        Fail(path, std::strerror(error));
      }
    }
    if (fd < 0 && errno == EACCES && attempt + 1 < kReopenBound) {
      std::this_thread::sleep_for(kModePause);
      continue;
    }
    if (fd < 0) Fail(path, errno == ELOOP ? kNotPlainFile : std::strerror(errno));
    RequirePlainFile(fd, path);
    return fd;
  }
  Fail(path, "o arquivo foi trocado repetidas vezes enquanto era aberto");
}

// The same file as the one `path` names now.
bool StillNamed(int fd, const std::string& path) {
  struct stat held {};
  struct stat named {};
  return ::fstat(fd, &held) == 0 && ::lstat(path.c_str(), &named) == 0 &&
         held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

class FileLock final : public SystemLock {
 public:
  explicit FileLock(std::string path) : path_(std::move(path)), fd_(OpenLockFile(path_)) {}
  ~FileLock() override { ::close(fd_); }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  bool TryTake() override {
    for (int attempt = 0; attempt < kReopenBound; ++attempt) {
      if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK) return false;
        if (errno == EINTR) continue;
        Fail(path_, std::strerror(errno));
      }
      if (StillNamed(fd_, path_)) return true;
      // Removed or replaced after we opened it: the others lock what the name holds now.
      ::close(fd_);
      fd_ = -1;
      fd_ = OpenLockFile(path_);
    }
    Fail(path_, "o arquivo foi trocado repetidas vezes enquanto era aberto");
  }

  // flock gives nothing to wait on beside the interruption, so the lock is tried after a pause.
  Waited WaitFor(std::chrono::milliseconds pause, const Interruption* interruption) override {
    if (interruption != nullptr) {
      if (interruption->WaitRequested(pause)) return Waited::Interrupted;
    } else {
      std::this_thread::sleep_for(pause);
    }
    return TryTake() ? Waited::Taken : Waited::NotYet;
  }

 private:
  std::string path_;
  int fd_;
};

}  // namespace

std::string MachineLockName() {
  for (const char* folder : kLockFolders) {
    if (SharedFolder(folder)) return std::string(folder) + "/" + kLockFileName;
  }
  // None fits: the usual place, whose failure then names it.
  return std::string(kLockFolders.front()) + "/" + kLockFileName;
}

std::unique_ptr<SystemLock> OpenLock(const std::string& name, const BoardLockNote&) {
  return std::make_unique<FileLock>(name);
}

}  // namespace ventrel::board_lock
