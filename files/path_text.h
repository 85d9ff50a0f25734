#pragma once

#include <filesystem>
#include <string>

namespace ventrel {

// The file's name as the caller gave it, in UTF-8, for messages.
std::string PathText(const std::filesystem::path& path);
// The way back: a path from a UTF-8 text, such as a name given on the command line.
std::filesystem::path PathFromUtf8(const std::string& text);

}  // namespace ventrel
