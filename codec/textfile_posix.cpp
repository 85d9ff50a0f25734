#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <string_view>
#include <system_error>

#include "codec/settingsfile.h"
#include "codec/textfile.h"

namespace ventrel {

namespace {

namespace fs = std::filesystem;

// Symbolic links followed one after another before the save gives up, as the kernel does.
constexpr int kMaxLinkHops = 40;

std::string PathText(const fs::path& path) { return path.string(); }

FileProblem ProblemOf(int error) {
  switch (error) {
    case ENOENT:
      return FileProblem::kNotFound;
    case EACCES:
    case EPERM:
      return FileProblem::kAccessDenied;
    case EISDIR:
      return FileProblem::kIsFolder;
    case ENOTDIR:
      return FileProblem::kNotAFolder;
    case EBUSY:
    case ETXTBSY:
      return FileProblem::kInUse;
    case ENOSPC:
    case EDQUOT:
      return FileProblem::kNoSpace;
    case EROFS:
      return FileProblem::kReadOnlySystem;
    case EFBIG:
      return FileProblem::kTooLarge;
    default:
      return FileProblem::kOther;
  }
}

// Removes the temporary file unless the replace went through.
class TempFile {
 public:
  TempFile() = default;
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  ~TempFile() {
    if (fd >= 0) ::close(fd);
    if (!path.empty()) ::unlink(path.c_str());
  }

  fs::path path;
  int fd = -1;
};

class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  int Get() const { return fd_; }
  // Closes now, so that a failing close is seen.
  int Close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd);
  }

 private:
  int fd_;
};

std::string RandomName() {
  std::random_device device;
  char name[32];
  std::snprintf(name, sizeof name, ".ventrel-%08x.tmp", static_cast<unsigned>(device()));
  return name;
}

// Best effort: makes the rename itself durable.
void SyncFolder(const fs::path& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

// Returns 0, or the errno of the failing write.
int WriteAll(int fd, std::string_view text) {
  const char* data = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    const ssize_t written = ::write(fd, data, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (written == 0) return EIO;
    data += written;
    left -= static_cast<std::size_t>(written);
  }
  return 0;
}

// What a save lands on: a symbolic link is followed to its final target, which may not exist
// yet. Returns 0, or the errno that stops the save.
int FollowLinks(const fs::path& path, fs::path& target) {
  target = path;
  for (int hop = 0; hop < kMaxLinkHops; ++hop) {
    struct stat info {};
    if (::lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return 0;
    std::error_code error;
    const fs::path next = fs::read_symlink(target, error);
    if (error) return error.value();
    target = next.is_absolute() ? next : target.parent_path() / next;
  }
  return ELOOP;
}

}  // namespace

void WriteTextFile(std::string_view text, const fs::path& path) {
  const std::string name = PathText(path);
  const auto fail = [&name](int error) {
    detail::ThrowCreateFailure(name, std::strerror(error), ProblemOf(error));
  };

  fs::path target;
  if (const int error = FollowLinks(path, target)) fail(error);

  struct stat old {};
  const bool replacing = ::stat(target.c_str(), &old) == 0;
  if (replacing) {
    if (S_ISDIR(old.st_mode)) fail(EISDIR);
    if (!S_ISREG(old.st_mode)) {
      // A FIFO, a terminal or a device takes the bytes itself; replacing it would lose it.
      Fd fd(::open(target.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC));
      if (fd.Get() < 0) fail(errno);
      if (const int error = WriteAll(fd.Get(), text)) fail(error);
      if (fd.Close() != 0) fail(errno);
      return;
    }
    // A file the user may not write stays as it is, as it would with a plain create.
    if (::access(target.c_str(), W_OK) != 0) fail(errno);
  }

  const fs::path folder = target.parent_path();
  TempFile temp;
  for (int attempt = 0;; ++attempt) {
    fs::path candidate = folder / RandomName();
    // 0666 lets the umask decide, as for any newly created file.
    temp.fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (temp.fd >= 0) {
      temp.path = std::move(candidate);
      break;
    }
    if (errno != EEXIST || attempt >= 100) fail(errno);
  }

  if (const int error = WriteAll(temp.fd, text)) fail(error);

  if (replacing) {
    // Owner and group where the system lets us (root, or a group we belong to); the mode after
    // them, since a change of owner clears the set-id bits.
    if (::fchown(temp.fd, old.st_uid, old.st_gid) != 0) {
      [[maybe_unused]] const int ignored = ::fchown(temp.fd, static_cast<uid_t>(-1), old.st_gid);
    }
    if (::fchmod(temp.fd, old.st_mode & 07777) != 0) fail(errno);
  }
  if (::fsync(temp.fd) != 0) fail(errno);
  const int fd = temp.fd;
  temp.fd = -1;
  if (::close(fd) != 0) fail(errno);
  if (::rename(temp.path.c_str(), target.c_str()) != 0) fail(errno);
  temp.path.clear();
  SyncFolder(folder);
}

std::string ReadTextFile(const fs::path& path) {
  const std::string name = PathText(path);
  const auto fail = [&name](int error) {
    detail::ThrowOpenFailure(name, std::strerror(error), ProblemOf(error));
  };

  const Fd fd(::open(path.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC));
  if (fd.Get() < 0) fail(errno);

  struct stat info {};
  if (::fstat(fd.Get(), &info) != 0) fail(errno);
  if (S_ISDIR(info.st_mode)) fail(EISDIR);
  if (S_ISREG(info.st_mode) && static_cast<std::uintmax_t>(info.st_size) > kMaxSettingsFileBytes)
    fail(EFBIG);

  // A FIFO or a device tells no size: it is read up to the bound and refused past it.
  std::string bytes;
  if (S_ISREG(info.st_mode) && info.st_size > 0)
    bytes.reserve(static_cast<std::size_t>(info.st_size));
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(fd.Get(), buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      fail(errno);
    }
    if (got == 0) break;
    if (bytes.size() + static_cast<std::size_t>(got) > kMaxSettingsFileBytes) fail(EFBIG);
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  return bytes;
}

}  // namespace ventrel
