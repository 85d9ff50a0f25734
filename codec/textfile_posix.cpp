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

#include "codec/settingsfile.h"
#include "codec/textfile.h"

namespace ventrel {

namespace {

std::string PathText(const std::filesystem::path& path) { return path.string(); }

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

  std::filesystem::path path;
  int fd = -1;
};

std::string RandomName() {
  std::random_device device;
  char name[32];
  std::snprintf(name, sizeof name, ".ventrel-%08x.tmp", static_cast<unsigned>(device()));
  return name;
}

// Best effort: makes the rename itself durable.
void SyncFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

}  // namespace

void WriteTextFile(std::string_view text, const std::filesystem::path& path) {
  const std::string name = PathText(path);
  const auto fail = [&name](int error) { detail::ThrowCreateFailure(name, std::strerror(error)); };

  struct stat old {};
  const bool replacing = ::stat(path.c_str(), &old) == 0;
  if (replacing) {
    if (S_ISDIR(old.st_mode)) fail(EISDIR);
    // A file the user may not write stays as it is, as it would with a plain create.
    if (::access(path.c_str(), W_OK) != 0) fail(errno);
  }

  const std::filesystem::path folder = path.parent_path();
  TempFile temp;
  for (int attempt = 0;; ++attempt) {
    std::filesystem::path candidate = folder / RandomName();
    // 0666 lets the umask decide, as for any newly created file.
    temp.fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (temp.fd >= 0) {
      temp.path = std::move(candidate);
      break;
    }
    if (errno != EEXIST || attempt >= 100) fail(errno);
  }

  const char* data = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    const ssize_t written = ::write(temp.fd, data, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      fail(errno);
    }
    if (written == 0) fail(EIO);
    data += written;
    left -= static_cast<std::size_t>(written);
  }

  if (replacing && ::fchmod(temp.fd, old.st_mode & 07777) != 0) fail(errno);
  if (::fsync(temp.fd) != 0) fail(errno);
  const int fd = temp.fd;
  temp.fd = -1;
  if (::close(fd) != 0) fail(errno);
  if (::rename(temp.path.c_str(), path.c_str()) != 0) fail(errno);
  temp.path.clear();
  SyncFolder(folder);
}

std::string ReadTextFile(const std::filesystem::path& path) {
  const std::string name = PathText(path);
  const auto fail = [&name](int error) { detail::ThrowOpenFailure(name, std::strerror(error)); };

  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) fail(errno);
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};

  struct stat info {};
  if (::fstat(fd, &info) != 0) fail(errno);
  if (S_ISDIR(info.st_mode)) fail(EISDIR);

  std::string bytes;
  if (info.st_size > 0) bytes.reserve(static_cast<std::size_t>(info.st_size));
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      fail(errno);
    }
    if (got == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  return bytes;
}

}  // namespace ventrel
