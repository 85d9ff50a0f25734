#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace ventrel::detail {

// One read of at most `size` bytes into `buffer`: how many came, none at the end.
using ChunkReader = std::function<std::size_t(char* buffer, std::size_t size)>;

// Appends what `read` gives to `bytes` until it gives nothing. Returns false as soon as `bytes`
// would pass `limit`, the rest unread.
bool ReadWithin(std::string& bytes, std::size_t limit, const ChunkReader& read);

}  // namespace ventrel::detail
