/*
 * Converts between paths and UTF-8 strings through std::u8string, which keeps the system's narrow
 * encoding out of it.
 */
#include "files/path_text.h"

namespace ventrel {

std::string PathText(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

std::filesystem::path PathFromUtf8(const std::string& text) {
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

}  // namespace ventrel
