#pragma once

#include <string>

#include "link/board.h"
#include "link/runner.h"

namespace ventrel::cli {

// Sends a write frame as it is, judged as WriteSettingsToBoard judges its own: the written message
// when send.exe took it, otherwise why not. For frames that settings alone do not make, such as a
// board's own Morse field written back.
BoardOutcome WriteFrameToBoard(ToolRunner& runner, const std::string& frame);

}  // namespace ventrel::cli
