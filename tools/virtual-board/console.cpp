/*
 * Writes text by its length and flushes, so output leaves before any later wait.
 */
#include "tools/virtual-board/console.h"

#include <cstdio>

namespace ventrel::virtualboard {

void Print(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}

}  // namespace ventrel::virtualboard
