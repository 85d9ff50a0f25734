#include "files/save_target_posix.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace ventrel::detail {

namespace {

namespace fs = std::filesystem;

// Symbolic links followed one after another before the save gives up, as the kernel does.
constexpr int kMaxLinkHops = 40;

std::optional<long> Number(std::string_view text) {
  if (text.empty() || text.size() > 9) return std::nullopt;
  long value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

bool StartsWith(std::string_view text, std::string_view start) {
  return text.substr(0, start.size()) == start;
}

// The process whose descriptor table a folder lists: /dev/fd, /proc/<pid>/fd or
// /proc/<pid>/task/<tid>/fd, after whatever links led there (/dev/stdout, /proc/self).
std::optional<long> DescriptorTableOwner(const fs::path& folder) {
  std::error_code error;
  const std::string resolved = fs::canonical(folder.empty() ? "." : folder, error).native();
  if (error) return std::nullopt;
  if (resolved == "/dev/fd") return ::getpid();
  constexpr std::string_view kProc = "/proc/";
  constexpr std::string_view kFd = "/fd";
  std::string_view rest(resolved);
  if (!StartsWith(rest, kProc) || rest.size() < kProc.size() + kFd.size() ||
      rest.substr(rest.size() - kFd.size()) != kFd) {
    return std::nullopt;
  }
  rest = rest.substr(kProc.size(), rest.size() - kProc.size() - kFd.size());
  const std::string_view pidText = rest.substr(0, rest.find('/'));
  const std::optional<long> pid = Number(pidText);
  if (!pid) return std::nullopt;
  rest.remove_prefix(pidText.size());
  constexpr std::string_view kTask = "/task/";
  if (!rest.empty() && !(StartsWith(rest, kTask) && Number(rest.substr(kTask.size())))) {
    return std::nullopt;
  }
  return pid;
}

bool OpenForWriting(int fd) {
  const int flags = ::fcntl(fd, F_GETFL);
  return flags >= 0 && (flags & O_ACCMODE) != O_RDONLY;
}

// A descriptor named by its number. Read as a link it gives the file behind the descriptor,
// which must be written through the descriptor (its offset, its O_APPEND), never replaced.
// Returns -1 when `path` names none; 0 when `target` now holds it, or the errno that stops.
int DescriptorTarget(const fs::path& path, SaveTarget& target) {
  const std::optional<long> number = Number(path.filename().native());
  if (!number) return -1;
  const std::optional<long> owner = DescriptorTableOwner(path.parent_path());
  if (!owner) return -1;
  target.path = path;
  if (*owner != ::getpid()) {
    target.kind = SaveTarget::Kind::kForeignStream;
    return 0;
  }
  const int fd = static_cast<int>(*number);
  if (::fcntl(fd, F_GETFL) < 0) return errno;
  // Open only for reading: nothing may be written there.
  if (!OpenForWriting(fd)) return EBADF;
  target.kind = SaveTarget::Kind::kOwnStream;
  target.descriptor = fd;
  return 0;
}

// Standard output or error when it writes to the file `info` describes, else -1.
int StandardStreamOn(const struct stat& info) {
  for (const int fd : {STDOUT_FILENO, STDERR_FILENO}) {
    struct stat stream {};
    if (::fstat(fd, &stream) == 0 && stream.st_dev == info.st_dev && stream.st_ino == info.st_ino &&
        OpenForWriting(fd)) {
      return fd;
    }
  }
  return -1;
}

}  // namespace

int FindSaveTarget(const fs::path& path, SaveTarget& target) {
  fs::path hop = path;
  for (int hops = 0;; ++hops) {
    if (const int found = DescriptorTarget(hop, target); found >= 0) return found;
    struct stat link {};
    if (::lstat(hop.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) break;
    if (hops == kMaxLinkHops) return ELOOP;
    std::error_code error;
    const fs::path next = fs::read_symlink(hop, error);
    if (error) return error.value();
    hop = next.is_absolute() ? next : hop.parent_path() / next;
  }
  target.path = hop;
  if (::stat(hop.c_str(), &target.info) != 0) {
    if (errno != ENOENT) return errno;
    target.kind = SaveTarget::Kind::kNewFile;
    return 0;
  }
  if (S_ISDIR(target.info.st_mode)) {
    target.kind = SaveTarget::Kind::kFolder;
  } else if (!S_ISREG(target.info.st_mode)) {
    target.kind = SaveTarget::Kind::kDevice;
  } else if (const int fd = StandardStreamOn(target.info); fd >= 0) {
    target.kind = SaveTarget::Kind::kOwnStream;
    target.descriptor = fd;
  } else {
    target.kind = SaveTarget::Kind::kPlainFile;
  }
  return 0;
}

}  // namespace ventrel::detail
