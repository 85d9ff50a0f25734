#pragma once

#include <windows.h>

#include <chrono>
#include <optional>

#include "link/runner.h"

namespace ventrel::win32 {

// ReadFile on the tool's output pipe, as RunAndCapture does it; tests put failing reads in its
// place.
using PipeReader = BOOL (*)(HANDLE pipe, void* buffer, DWORD size, DWORD* got);

// RunAndCapture with the given read.
RunResult RunAndCaptureReadingWith(const ToolRequest& request,
                                   std::optional<std::chrono::milliseconds> limit, PipeReader read,
                                   const Interruption* interruption = nullptr);

}  // namespace ventrel::win32
