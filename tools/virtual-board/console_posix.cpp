#include "tools/virtual-board/console.h"

namespace ventrel::virtualboard {

// POSIX streams never translate line ends.
void UseBinaryOutput() {}

}  // namespace ventrel::virtualboard
