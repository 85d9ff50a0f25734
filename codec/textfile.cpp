/*
 * Holds the file helpers that need no system-specific calls: names, removal of a leftover
 * temporary file, and a bounded read.
 */
#include "codec/textfile.h"

#include <cstdio>
#include <random>
#include <system_error>

namespace ventrel::detail {

std::string PathText(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

std::string TemporaryName() {
  std::random_device device;
  char name[32];
  std::snprintf(name, sizeof name, ".ventrel-%08x.tmp", static_cast<unsigned>(device()));
  return name;
}

TemporaryPath::~TemporaryPath() {
  // The overload with an error code reports failure without throwing, which a destructor must not
  // do.
  std::error_code ignored;
  if (!path_.empty()) std::filesystem::remove(path_, ignored);
}

bool ReadWithin(std::string& bytes, std::size_t limit, const ChunkReader& read) {
  char buffer[65536];
  for (;;) {
    const std::size_t got = read(buffer, sizeof buffer);
    if (got == 0) return true;
    // Tested before appending, so exactly `limit` bytes are accepted and no more are stored.
    if (bytes.size() + got > limit) return false;
    bytes.append(buffer, got);
  }
}

}  // namespace ventrel::detail
