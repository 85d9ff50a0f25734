#pragma once

#include <cstddef>

namespace linkpattern {

// The byte at a position of the helper's bulk output; 251 is prime, so a lost or repeated block
// of any power-of-two size shows.
inline char ByteAt(std::size_t position) { return static_cast<char>(position % 251); }

}  // namespace linkpattern
