#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "codec/settings.h"
#include "link/runner.h"

namespace ventrel::cli {

// Each command returns what it prints on standard output and throws Failure otherwise, before
// anything is written to the board or saved.

// Loads the file as the window's Load does and writes what the window then holds.
std::string WriteFileToBoard(ToolRunner& runner, const std::filesystem::path& tools,
                             const std::filesystem::path& file);
std::string WriteSettingsToBoard(ToolRunner& runner, const std::filesystem::path& tools,
                                 const RepeaterSettings& settings);
// Prints the values as the board gave them; saves them as the window would after the read.
std::string ReadBoard(ToolRunner& runner, const std::filesystem::path& tools,
                      const std::optional<std::filesystem::path>& save, bool json);
std::string ShowFile(const std::filesystem::path& file, bool json);
std::string MakeFile(const RepeaterSettings& settings, const std::filesystem::path& file);

}  // namespace ventrel::cli
