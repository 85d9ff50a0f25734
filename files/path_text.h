#pragma once

#include <filesystem>
#include <string>

namespace ventrel {

// The file's name as the caller gave it, in UTF-8, for messages.
std::string PathText(const std::filesystem::path& path);

}  // namespace ventrel
