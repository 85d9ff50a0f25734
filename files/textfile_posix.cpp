#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include "files/bounded_read.h"
#include "files/file_error.h"
#include "files/path_text.h"
#include "files/save_target_posix.h"
#include "files/temporary_path.h"
#include "files/textfile.h"

namespace ventrel {

namespace {

namespace fs = std::filesystem;

constexpr detail::ErrorProblem<int> kProblems[] = {
    {ENOENT, FileProblem::kNotFound},    {EACCES, FileProblem::kAccessDenied},
    {EPERM, FileProblem::kAccessDenied}, {EISDIR, FileProblem::kIsFolder},
    {ENOTDIR, FileProblem::kNotAFolder}, {EBUSY, FileProblem::kInUse},
    {ETXTBSY, FileProblem::kInUse},      {ENOSPC, FileProblem::kNoSpace},
    {EDQUOT, FileProblem::kNoSpace},     {EROFS, FileProblem::kReadOnlySystem},
    {EFBIG, FileProblem::kTooLarge},
};

FileProblem ProblemOf(int error) { return detail::ProblemIn(kProblems, error); }

// Throws the save's error, naming the file as the caller gave it.
class FailWith {
 public:
  explicit FailWith(std::string name) : name_(std::move(name)) {}
  [[noreturn]] void operator()(int error) const {
    detail::ThrowCreateFailure(name_, std::strerror(error), ProblemOf(error));
  }

 private:
  std::string name_;
};

// The new file while it is written; removed unless the replace went through.
struct TempFile {
  ~TempFile() {
    if (fd >= 0) ::close(fd);
  }

  detail::TemporaryPath path;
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

// Writes the bytes where the descriptor stands and leaves it open.
void WriteThrough(int fd, std::string_view text, const FailWith& fail) {
  if (const int error = WriteAll(fd, text)) fail(error);
}

// A device or a FIFO takes the bytes itself. Another process's stream may already hold text:
// it is appended to, as a stream that is written to goes on.
void WriteInto(const fs::path& target, std::string_view text, bool append, const FailWith& fail) {
  Fd fd(::open(target.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | (append ? O_APPEND : 0)));
  if (fd.Get() < 0) fail(errno);
  if (const int error = WriteAll(fd.Get(), text)) fail(error);
  if (fd.Close() != 0) fail(errno);
}

// Over the old bytes first, then cut to length: the bytes a settings file already holds need no
// new disk space.
void WriteOver(const fs::path& target, std::string_view text, const FailWith& fail) {
  Fd fd(::open(target.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC));
  if (fd.Get() < 0) fail(errno);
  if (const int error = WriteAll(fd.Get(), text)) fail(error);
  if (::ftruncate(fd.Get(), static_cast<off_t>(text.size())) != 0) fail(errno);
  if (::fsync(fd.Get()) != 0) fail(errno);
  if (fd.Close() != 0) fail(errno);
}

bool CannotReplaceInFolder(int error) { return error == EACCES || error == EPERM; }

// A new file written beside the target, then renamed over it. Returns false, with nothing
// changed, when the folder refuses to take or rename the new file.
bool Replace(const detail::SaveTarget& target, std::string_view text, const FailWith& fail) {
  const fs::path folder = target.path.parent_path();
  const bool replacing = target.kind == detail::SaveTarget::Kind::kPlainFile;
  TempFile temp;
  for (int attempt = 0;; ++attempt) {
    fs::path candidate = folder / detail::TemporaryName();
    // 0666 lets the umask decide, as for any newly created file.
    temp.fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (temp.fd >= 0) {
      temp.path.Set(std::move(candidate));
      break;
    }
    if (replacing && CannotReplaceInFolder(errno)) return false;
    if (errno != EEXIST || attempt >= 100) fail(errno);
  }

  if (const int error = WriteAll(temp.fd, text)) fail(error);

  if (replacing) {
    const struct stat& old = target.info;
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
  if (::rename(temp.path.Get().c_str(), target.path.c_str()) != 0) {
    // A sticky folder keeps another user's file from being swapped, even when it is writable.
    if (replacing && CannotReplaceInFolder(errno)) return false;
    fail(errno);
  }
  temp.path.Keep();
  SyncFolder(folder);
  return true;
}

}  // namespace

Saved WriteTextFile(std::string_view text, const fs::path& path) {
  const FailWith fail(PathText(path));
  detail::SaveTarget target;
  if (const int error = detail::FindSaveTarget(path, target)) fail(error);
  switch (target.kind) {
    case detail::SaveTarget::Kind::kFolder:
      fail(EISDIR);
    case detail::SaveTarget::Kind::kOwnStream:
      WriteThrough(target.descriptor, text, fail);
      return Saved::kIntoStream;
    case detail::SaveTarget::Kind::kForeignStream:
      WriteInto(target.path, text, true, fail);
      return Saved::kIntoStream;
    case detail::SaveTarget::Kind::kDevice:
      WriteInto(target.path, text, false, fail);
      return Saved::kIntoStream;
    case detail::SaveTarget::Kind::kPlainFile:
      // A file the user may not write stays as it is, as it would with a plain create.
      if (::access(target.path.c_str(), W_OK) != 0) fail(errno);
      if (Replace(target, text, fail)) return Saved::kReplaced;
      // The folder takes no new file but the file itself may be written, as with QSaveFile's
      // direct write: the bytes go over the old ones, not in one step.
      WriteOver(target.path, text, fail);
      return Saved::kWrittenOver;
    case detail::SaveTarget::Kind::kNewFile:
      break;
  }
  Replace(target, text, fail);
  return Saved::kReplaced;
}

bool NamesStandardOutput(const fs::path& path) {
  detail::SaveTarget target;
  return detail::FindSaveTarget(path, target) == 0 &&
         target.kind == detail::SaveTarget::Kind::kOwnStream && target.descriptor == STDOUT_FILENO;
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
  int error = 0;
  const bool within =
      detail::ReadWithin(bytes, kMaxSettingsFileBytes, [&](char* buffer, std::size_t size) {
        for (;;) {
          const ssize_t got = ::read(fd.Get(), buffer, size);
          if (got >= 0) return static_cast<std::size_t>(got);
          if (errno != EINTR) {
            error = errno;
            return std::size_t{0};
          }
        }
      });
  if (error != 0) fail(error);
  if (!within) fail(EFBIG);
  return bytes;
}

}  // namespace ventrel
