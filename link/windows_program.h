#pragma once

#include <filesystem>

namespace ventrel {

// Whether the file is a Windows program (a PE image: "MZ", and at the offset the DOS header names,
// "PE\0\0"), which other systems run through Wine. False for anything unreadable.
bool IsWindowsProgram(const std::filesystem::path& file);

}  // namespace ventrel
