/*
 * Gathers chunks into one string under a size limit.
 */
#include "files/bounded_read.h"

namespace ventrel::detail {

bool ReadWithin(std::string& bytes, std::size_t limit, const ChunkReader& read) {
  char buffer[65536];
  for (;;) {
    const std::size_t got = read(buffer, sizeof buffer);
    if (got == 0) return true;
    // Tested before the append, so a chunk crossing the limit is dropped.
    if (bytes.size() + got > limit) return false;
    bytes.append(buffer, got);
  }
}

}  // namespace ventrel::detail
