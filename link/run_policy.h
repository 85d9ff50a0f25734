#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "link/process.h"
#include "link/runner.h"

namespace ventrel {

// Starts the tool.
using ToolStart = std::function<std::unique_ptr<process::Tool>()>;

// RunAndCapture over the given start, which Windows' tests replace to script the pipe's reads.
RunResult RunTool(const ToolStart& start, std::optional<std::chrono::milliseconds> limit,
                  const Interruption* interruption);

}  // namespace ventrel
