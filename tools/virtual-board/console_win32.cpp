/*
 * Stops the C runtime turning "\n" into "\r\n", which would make "\r\n" into "\r\r\n".
 */
#include <fcntl.h>
#include <io.h>

#include <cstdio>

#include "tools/virtual-board/console.h"

namespace ventrel::virtualboard {

void UseBinaryOutput() { _setmode(_fileno(stdout), _O_BINARY); }

}  // namespace ventrel::virtualboard
